/*
 * Copies a tax indicator's values over a product's and checks state codes against one shared list.
 */
#include "backoffice/documents/sale/model/impostos_nfvenda.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice::sale {

const QStringList &SiglasUF()
{
    static const QStringList siglas = shared::EstadosBrasileiros() + QStringList{QStringLiteral("EX")};
    return siglas;
}

// Zero or empty indicator values overwrite too; CST, CSOSN and VLR_IPI stay the product's.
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
    // The comparison is case-sensitive and trims nothing.
    return SiglasUF().contains(sigla);
}

} // namespace tavil::backoffice::sale
