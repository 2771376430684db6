// HSBC (399): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

const TBanco kBanco{
    .Codigo = u"399",
    .Boleto = {.Digitos = true,
               .CampoLivre = TCampoLivreBoleto::Hsbc,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, true, "código do beneficiário"}},
               .Formato = TFormatoNossoNumero::Hsbc,
               .AgenciaBeneficiario = TAgenciaBeneficiario::AgenciaCedente,
               .Numeracao = TNumeracaoBoleto::Hsbc},
    .Impressao = {.Nome = u"HSBC", .Logo = u"hsbc"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
