/*
 * Gives each callback an empty body, so handlers override only what they need.
 */
#include "model/xml/XmlHandler.h"

void CXmlHandler::OnStartElement(CXmlReader&, QStringView) {}

void CXmlHandler::Begin(CXmlReader&) {}

void CXmlHandler::OnCharacterData(CXmlReader&, QStringView) {}

void CXmlHandler::OnEndElement(CXmlReader&, QStringView) {}
