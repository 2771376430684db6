// CrediSIS (097): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

// "097", the modulo-11 digit of the store's CNPJ, four branch digits, six of the agreement and six of the
// number.
QString NossoNumeroDoBanco(const TRegistroBoleto &b)
{
    return QStringLiteral("097") + shared::DigitoModulo11(Digitos(b.cnpjEmitente)) +
           Inteiro(b.codigoAgencia, 4) + Inteiro(b.convenio, 6) + Inteiro(b.nossoNumero, 6);
}

QString CampoLivreDoBanco(const TRegistroBoleto &, const QString &n)
{
    return QStringLiteral("00000") + n;
}

const TBanco kBanco{
    .Codigo = u"097",
    .Remessas = {{.Escritor = TEscritorRemessa::Motor,
                  .Motor = u"CrediSIS",
                  .Agencia = TAgenciaMotor::InteiraNoCnab240}},
    .PastaMotor = u"CREDISIS",
    .Boleto = {.Digitos = true,
               .NossoNumeroDoBanco = NossoNumeroDoBanco,
               .CampoLivre = CampoLivreDoBanco,
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 6},
    .Impressao = {.Logo = u"credisis"},
    .Carteira = {.Apresenta = true, .Faixas = true, .MultaJuros = true, .DiasProtesto = true, .Cnab = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
