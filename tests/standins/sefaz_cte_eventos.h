#pragma once

#include <QString>

#include <libxml/tree.h>

// The CT-e event reception of the tax-authority stand-in (CTeRecepcaoEventoV4 and the 3.00
// CteRecepcaoEvento).
namespace tavil::test::sefaz {

struct CteEventoAnswer
{
    int cStat = 135;
    QString xMotivo;
    // Other than empty: the answer names this key instead of the one received.
    QString otherKey;
};

// The detail group of a received eventoCTe checked against its own schema of the package folder
// (evPrestDesacordo_v4.00.xsd ...): the schema file used (empty when the event has no detail group),
// whether it passed and the validator's message.
struct CteEventoDetalhe
{
    QString schema;
    bool valid = false;
    QString message;
};
CteEventoDetalhe checkCteEventDetail(const xmlNode *eventoCTe, const QString &schemasFolder);

// The whole SOAP answer to an eventoCTe: retEventoCTe (registered answers carry the key, type,
// sequence, registration time and a protocol) inside cteRecepcaoEventoResult.
QString cteEventAnswer(const QString &service, const xmlNode *eventoCTe, const CteEventoAnswer &a);

} // namespace tavil::test::sefaz
