// Banestes (021): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    return ComDigitos10e11(Trecho(n, 1, 8) + Inteiro(b.codigoConta, 11) + QStringLiteral("4021"));
}

const TBanco kBanco{
    .Codigo = u"021",
    .Remessas = {{.Escritor = TEscritorRemessa::Motor, .Motor = u"Banestes"}},
    .PastaMotor = u"BANESTES",
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Conta, true, "conta"}},
               .Numeracao = TNumeracaoBoleto::DuploDigito},
    .Impressao = {.Logo = u"banestes"},
    .Carteira = {.Apresenta = true, .Faixas = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
