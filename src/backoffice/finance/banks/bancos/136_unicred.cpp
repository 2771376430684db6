// Unicred (136): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

const TRetorno400 kRetorno400{"136", "Banco Unicred", "Cred Cobrança B.UNICRED", {"07", "06", "01"}, {"02"},
                              false, {280, 26},       TDocumento400::Campo,      {46, 17},           {}};

const TBanco kBanco{
    .Codigo = u"136",
    .Remessas = {{.Condicao = {.TipoCarteira = u"CNAB 400 Layout 944"},
                  .Escritor = TEscritorRemessa::Motor,
                  .Motor = u"Unicred ES",
                  .VersaoLote = 944},
                 {.Escritor = TEscritorRemessa::Motor, .Motor = u"Unicred ES"}},
    .PastaMotor = u"UNICRED",
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Unicred,
               .CampoLivre = TCampoLivreBoleto::Unicred,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = TFormatoNossoNumero::DigitoSeparado,
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 10},
    .Impressao = {.Nome = u"UNICRED", .Logo = u"unicred"},
    .Carteira = {.Tipos = {u"CNAB 400 Layout 44", u"CNAB 400 Layout 944"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
