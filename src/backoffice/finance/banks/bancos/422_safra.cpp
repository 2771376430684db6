// Safra (422): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

// Values go in by position, so their order must follow the type's declaration. The document
// number's place is looked up through Campo400, while {63, 8} is written out by hand and has to be
// kept right here.
const TRetorno400 kRetorno400{"422",
                              "Banco Safra",
                              "Cred Cobrança B.SAFRA",
                              {"05", "06", "15"},
                              {"02"},
                              false,
                              Campo400(TRegistro400::DetalheRetorno, TDado400::NumeroDocumento),
                              TDocumento400::Campo,
                              {63, 8},
                              {}};

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &)
{
    // The widths add up to the 25 positions of a barcode's free field: 1 + 5 + 9 + 9 + 1. The
    // number comes from b.nossoNumero, stripped to digits, and the second parameter goes unused.
    return u'7' + Inteiro(b.codigoAgencia, 5) + Inteiro(b.codigoConta, 9) +
           ComZeros(Digitos(b.nossoNumero), 9) + u'2';
}

// LarguraNumeracao is 9 to match the nine digits CampoLivreDoBanco gives the number; change both
// together.
const TBanco kBanco{
    .Codigo = u"422",
    .Remessas = {{.Escritor = TEscritorRemessa::Motor, .Motor = u"Safra", .Agencia = TAgenciaMotor::Inteira}},
    .PastaMotor = u"SAFRA",
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, true, "agência"},
                              {TCampoCarteira::Conta, true, "conta"}},
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 9,
               .EspecieUm = u"DM"},
    .Impressao = {.Nome = u"SAFRA", .Logo = u"safra", .BeneficiarioFinal = true},
    .Carteira = {.EspeciePadrao = u"01",
                 .EspecieForcada = true,
                 .PrimeiraEspecie = u"01 DM Duplicata Mercantil",
                 .Tipos = {u"CNAB 400"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true},
};

// Must stay below kBanco: objects at namespace scope are initialized in the order they appear.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
