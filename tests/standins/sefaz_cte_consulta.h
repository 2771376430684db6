#pragma once

#include <vector>

#include <QString>

#include <libxml/tree.h>

// The CT-e protocol query of the tax-authority stand-in (CTeConsultaV4 and the 3.00 CteConsulta).
namespace tavil::test::sefaz {

// What the authority knows of one key.
struct CteSituacao
{
    int cStat = 100;
    QString xMotivo;
    // The protocol's group (written for the codes that carry one).
    int protocolo_cStat = 100;
    QString nProt = QStringLiteral("135260000000001");
    QString digVal;
    // A cancellation group infCanc (the form of the earlier layouts) with this protocol.
    QString nProtCancelamento;
    // Whole procEventoCTe texts of the events registered for the key, each answered inside the
    // answer's own procEventoCTe.
    std::vector<QString> procEventoCTe;
};

// The whole SOAP answer to a consSitCTe: retConsSitCTe inside cteConsultaCTResult; a key the authority
// does not know answers 217.
QString cteConsultaAnswer(const QString &service, const xmlNode *consSitCTe, const CteSituacao *situacao);

} // namespace tavil::test::sefaz
