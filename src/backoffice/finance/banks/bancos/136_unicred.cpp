// Unicred (136): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

// The members are given by position, not by name, so an entry added or removed in the middle
// shifts the meaning of those after it.
const TRetorno400 kRetorno400{"136", "Banco Unicred", "Cred Cobrança B.UNICRED", {"07", "06", "01"}, {"02"},
                              false, {280, 26},       TDocumento400::Campo,      {46, 17},           {}};

// Ten digits of the number from its second character and their modulo-11 digit.
QString NossoNumeroDoBanco(const TRegistroBoleto &b)
{
    // The cut comes before the filter: "10000000042" gives positions 2 to 11, "0000000042".
    // Non-digits in that stretch are dropped and made up with zeros.
    const QString base = ComZeros(Digitos(Trecho(b.nossoNumero, 2, 11)), 10);
    return base + shared::DigitoModulo11(base);
}

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    // 4 + 10 + 11 positions fill the 25 of the free field; the 11 are the ten digits and check
    // digit from NossoNumeroDoBanco.
    return Ag4(b) + ComZeros(Digitos(b.codigoConta), 10) + n;
}

// Both rows use the same engine layout; the first adds VersaoLote 944. "CNAB 400 Layout 44" is
// named in no condition and corresponds to the row without one.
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
               .NossoNumeroDoBanco = NossoNumeroDoBanco,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = FormatoDigitoSeparado,
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 10},
    .Impressao = {.Nome = u"UNICRED", .Logo = u"unicred"},
    .Carteira = {.Tipos = {u"CNAB 400 Layout 44", u"CNAB 400 Layout 944"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true},
};

// Relies on kBanco being initialized first, so the two definitions keep this order.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
