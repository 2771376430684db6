// Banco do Nordeste (004): its rows of the remittance, the return, the boleto's digits and the printed
// boleto.
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

const TRetorno400 kRetorno400{"004",
                              "Banco do Nordeste",
                              "Cred Cobrança B.NORDESTE",
                              {"05", "06", "15"},
                              {"02"},
                              false,
                              Campo400(TRegistro400::DetalheRetorno, TDado400::NumeroDocumento),
                              TDocumento400::BuscaNossoNumero,
                              {63, 8},
                              {}};

const TBanco kBanco{
    .Codigo = u"004",
    .Remessas = {{.Layout400 = TLayout400::Nordeste}},
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .CampoLivre = TCampoLivreBoleto::Nordeste,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = TFormatoNossoNumero::Nordeste,
               .AgenciaBeneficiario = TAgenciaBeneficiario::AgenciaCedente,
               .Numeracao = TNumeracaoBoleto::Nordeste},
    .Impressao = {.Nome = u"BANCO DO NORDESTE", .Logo = u"bancodonordeste"},
    .Carteira = {.Apresenta = true, .Faixas = true, .MultaJuros = true, .DiasProtesto = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
