// Reading the postal-code providers' XML answers: the document (no DTD, no network), the children by name in
// any case, and every element holding a non-empty postal code as one address.
#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace tavil::fiscal {

class TFscCEP;

namespace cep_resposta {

struct LiberaDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using TXmlCEP = std::unique_ptr<xmlDoc, LiberaDoc>;

// The answer as a document; raises "Resposta inválida do serviço de CEP." when it is not XML or brings a DTD.
TXmlCEP LeXML(const QByteArray &corpo);

// The trimmed text of the child element of that name (any case), empty when there is none.
QString Valor(const xmlNode *pai, const char *nome);

// The element names of an answer's address fields (null: the answer has no such field).
struct TCamposXML
{
    const char *cep, *tipo, *logradouro, *complemento, *bairro, *municipio, *uf, *ibge;
};

// Reads the component's last answer: every element, at any depth, whose `cep` child is not empty is one
// address appended to the component's addresses, in document order.
void ColetaXML(TFscCEP &dono, const TCamposXML &campos);

} // namespace cep_resposta
} // namespace tavil::fiscal
