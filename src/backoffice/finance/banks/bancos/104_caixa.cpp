// CAIXA (104): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

// 21 settlement, 22 at the notary's; 01 the confirmed entry
const TRetorno400 kRetorno400{"104",
                              "CEF",
                              "Cred Cobrança CEF",
                              {"21", "22"},
                              {"01"},
                              false,
                              Campo400(TRegistro400::DetalheRetorno, TDado400::NumeroDocumento),
                              TDocumento400::OuCampoCEF,
                              {},
                              {63, 11}};
// only the last 12 characters of its part of the bank number count
const TRetorno240 kRetorno240{"104", "CEF", "Cred Cobrança CEF", {42, 15}, 12, false, false, false, false};

const TBanco kBanco{
    .Codigo = u"104",
    .Remessas = {{.Condicao = {.Carteiras = {u"SIGCB CR"}, .CarteiraComoDigitada = true},
                  .Layout400 = TLayout400::Caixa240},
                 {.Condicao = {.Carteiras = {u"SIGCB SR"}, .CarteiraComoDigitada = true},
                  .Layout400 = TLayout400::Caixa400}},
    .Retorno400 = &kRetorno400,
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Caixa,
               .CampoLivre = TCampoLivreBoleto::Caixa,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = TFormatoNossoNumero::DigitoSeparado,
               .AgenciaBeneficiario = TAgenciaBeneficiario::Caixa,
               .CarteirasCaixa = true,
               .Numeracao = TNumeracaoBoleto::Caixa},
    .Impressao = {.Nome = u"CAIXA", .Logo = u"cef", .RotulosCaixa = true},
    .Carteira = {.Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .JurosTipoEspecie = true,
                 .RotuloTaxa = true,
                 .CedenteObrigatorio = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
