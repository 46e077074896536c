/*
 * Cross-casts a document to its seam; a null document gives nullptr.
 */
#include "app/ProjectDocumentSeam.h"

CProjectDocumentSeam* ProjectDocumentSeamOf(CDocument* document)
{
    return dynamic_cast<CProjectDocumentSeam*>(document);
}
