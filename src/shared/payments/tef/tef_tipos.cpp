/*
 * Gives enumerators their names as text, mostly by using the enumerator as an index into a fixed
 * array. Each array must follow the declaration order of its enumeration, so adding or moving an
 * enumerator means changing both.
 */
#include "shared/payments/tef/tef_tipos.h"

namespace tavil::shared::tef {

const char *NomeOperacaoMensagem(TFscTEFDOperacaoMensagem operacao)
{
    static const char *const nomes[] = {"opmOK",
                                        "opmYesNo",
                                        "opmExibirMsgOperador",
                                        "opmRemoverMsgOperador",
                                        "opmExibirMsgCliente",
                                        "opmRemoverMsgCliente",
                                        "opmDestaqueVia"};
    // The argument must be a declared enumerator, as the index is not range-checked: opmYesNo is 1
    // and gives the second name.
    return nomes[operacao];
}

const char *NomeOperacaoECF(TFscTEFDOperacaoECF operacao)
{
    static const char *const nomes[] = {"opeAbreGerencial",    "opeFechaGerencial",   "opePulaLinhas",
                                        "opeSubTotalizaCupom", "opeFechaCupom",       "opeFechaVinculado",
                                        "opeCancelaCupom",     "opeImprimePagamentos"};
    return nomes[operacao];
}

const char *NomeTipoRelatorio(TFscTEFDTipoRelatorio tipo)
{
    // Any value other than trGerencial reads as "trVinculado".
    return tipo == trGerencial ? "trGerencial" : "trVinculado";
}

const char *NomeInfoECF(TFscTEFDInfoECF info)
{
    static const char *const nomes[] = {"ineSubTotal", "ineEstadoECF", "ineTotalAPagar"};
    return nomes[info];
}

} // namespace tavil::shared::tef
