// CrediSIS (097): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

const TBanco kBanco{
    .Codigo = u"097",
    .Remessas = {{.Escritor = TEscritorRemessa::Motor,
                  .Motor = u"CrediSIS",
                  .Agencia = TAgenciaMotor::InteiraNoCnab240}},
    .PastaMotor = u"CREDISIS",
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Credisis,
               .CampoLivre = TCampoLivreBoleto::Credisis,
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 6},
    .Impressao = {.Logo = u"credisis"},
    .Carteira = {.Apresenta = true, .Faixas = true, .MultaJuros = true, .DiasProtesto = true, .Cnab = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
