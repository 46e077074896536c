#pragma once

#include "document/DocumentLink.h"
#include "document/LinkedEdits.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/InstalledService.h"

// The Microsoft Project link installed as the model's and the document's
// link and as the coordinator of linked edits, as the program installs it,
// while this lives.
class CInstalledMSProjectLink
{
private:
    CServiceScope<CMSProjectLink> m_model{SetMSProjectLink, &MSProjectModelLink()};
    CServiceScope<CDocumentLink> m_document{SetDocumentLink, &MSProjectDocumentLink()};
    CServiceScope<CLinkedEdits> m_edits{SetLinkedEdits, &MSProjectLinkedEdits()};
};
