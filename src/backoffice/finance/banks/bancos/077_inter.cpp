// Inter (077): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

// There is no remittance row and no return file profile here: the return and the registration of
// the boleto both name the API, and SoPelaApi is set. Members that are not named keep their
// defaults, and designators have to follow the order in which the struct declares its members. The
// certificate and key names are literal file names, spaces and underscore included.
const TBanco kBanco{
    .Codigo = u"077",
    .RetornoApi = TRetornoApi::Inter,
    .Boleto = {.Digitos = true,
               .Formato = FormatoDigitoSeparadoSeHouver,
               .Conta = TContaBoleto::Inalterada,
               .RegistroApi = TRegistroApiBoleto::Inter,
               .SoPelaApi = true},
    .Impressao = {.Logo = u"inter"},
    .Carteira = {.Tipos = {u"API v2"},
                 .Apresenta = true,
                 .MultaJuros = true,
                 .ClientId = true,
                 .ClientSecret = true,
                 .MensalForcado = true,
                 .SemPostoBeneficiario = true,
                 .ChecagemApi = {.Nome = u"Inter",
                                 .SempreChecada = true,
                                 .RotuloClientSecret = u"Client Secret",
                                 .NomeArquivos = u"Inter",
                                 .Certificado = u"Inter API_Certificado.crt",
                                 .Chave = u"Inter API_Chave.key"}},
};

// Takes the finished table, so it has to be defined after kBanco in this file.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
