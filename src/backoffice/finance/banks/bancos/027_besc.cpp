// Besc (027): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

const TBanco kBanco{
    .Codigo = u"027",
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Besc,
               .CampoLivre = TCampoLivreBoleto::Besc,
               .Exigencias = {{TCampoCarteira::Cedente, true, "código do beneficiário"}},
               .Formato = TFormatoNossoNumero::Besc},
    .Impressao = {.Nome = u"BESC", .Logo = u"besc"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
