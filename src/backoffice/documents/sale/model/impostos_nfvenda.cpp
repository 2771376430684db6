#include "backoffice/documents/sale/model/impostos_nfvenda.h"

namespace tavil::backoffice::sale {

const QStringList &SiglasUF()
{
    static const QStringList siglas{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"), QStringLiteral("EX")};
    return siglas;
}

void AplicaIndicadorTributacao(const TIndicadorImpostos &v, TProdutoImpostos &p)
{
    p.MVA = v.MVA;
    p.CST_IPI = v.CST_IPI;
    p.PIS = v.PIS;
    p.COFINS = v.COFINS;
    p.IPI = v.IPI;
    p.ID_CTI = v.ID_CTI_CONTRIB;
    p.ID_CTI_CFE = v.ID_CTI_N_CONTRIB;
}

bool SiglaUFConhecida(const QString &sigla)
{
    return SiglasUF().contains(sigla);
}

} // namespace tavil::backoffice::sale
