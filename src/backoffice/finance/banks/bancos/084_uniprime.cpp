// Uniprime (084): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

// No function is defined for this bank; number and free field come from the shared CarteiraMais11
// and CampoLivreAgenciaCarteira. LarguraNumeracao repeats the 11 of CarteiraMais11 and has to move
// with it. The single remittance row has no condition and names its engine layout, which is a
// different text from the folder in PastaMotor.
const TBanco kBanco{
    .Codigo = u"084",
    .Remessas = {{.Escritor = TEscritorRemessa::Motor, .Motor = u"Uniprime Norte PR"}},
    .PastaMotor = u"UNIPRIME",
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::CarteiraMais11,
               .CampoLivre = CampoLivreAgenciaCarteira,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 11},
    .Impressao = {.Nome = u"UNIPRIME", .Logo = u"uniprime"},
    .Carteira =
        {.Tipos = {u"CNAB 400"}, .Apresenta = true, .Faixas = true, .MultaJuros = true, .DiasProtesto = true},
};

// Defined last because its constructor reads the table above.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
