// Banrisul (041): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Banrisul", .CodBanco = u"041", .Pasta = u"BANRISUL", .NomeArquivo = TNomeArquivo::Dia240,
    .NomeBanco = u"BANRISUL", .VersaoArquivo = u"040", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::AgenciaCedente, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
    .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
    .VersaoLote = u"020", .ServicoLote = u"00", .ConvenioLote = TCv::AgenciaCedente, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::DezZeros, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"3", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = true,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false};

// Differs from kCnab240 in its path name, file version 103, lot version 060, blank ServicoLote,
// TipoDocumento "1", a filled Contrato, Posicao240 "1", CodigoMulta "2" and MultaSemUltimoDigito
// false. The remaining fields hold the same values in both profiles, including the folder and the
// file name rule, so a change meant for both layouts has to be made twice. The two objects share
// nothing at run time.
const TPerfilCnab240 kCnab240Layout103{
    .Caminho = u"Banrisul Layout 103", .CodBanco = u"041", .Pasta = u"BANRISUL",
    .NomeArquivo = TNomeArquivo::Dia240,
    .NomeBanco = u"BANRISUL", .VersaoArquivo = u"103", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::AgenciaCedente, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
    .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
    .VersaoLote = u"060", .ServicoLote = u"  ", .ConvenioLote = TCv::AgenciaCedente, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::DezZeros, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000805076", .Posicao240 = u"1", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false};

// the payment date at 138 of segment U, asked once
const TRetorno240 kRetorno240{"041", nullptr, nullptr, {38, 20}, 0, false, true, false, true};
// clang-format on

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &)
{
    // These pieces make 23 digits: 2 + 4 + 7 + 8 + 2. The beneficiary code is cut to seven
    // characters before its non-digits are dropped, so a separator among those seven uses up a
    // place and the gap is filled with zeros. For a number of ten characters the start argument is
    // 10 - 9 = 1, so the slice takes the eight digits in front of the last two, the same split
    // that FormatoDoBanco prints.
    const QString campo = QStringLiteral("21") + Ag4(b) + ComZeros(Digitos(b.codigoCedente.left(7)), 7) +
                          DesdePosicao(Digitos(b.nossoNumero), b.nossoNumero.size() - 9, 8) +
                          QStringLiteral("40");
    // The two check digits cover the 23 digits before them and bring the field to the 25 positions
    // that the FEBRABAN barcode leaves to the bank. They must be worked out last, because a change
    // in the branch, beneficiary code or number changes them too.
    return campo + shared::DuploDigitoVerificador(campo);
}

// 8-2
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    // Trecho takes first and last positions counted from 1, both included, so "1234567890" becomes
    // "12345678-90".
    return Trecho(n, 1, 8) + u'-' + Trecho(n, 9, 10);
}

// The layout 103 row is chosen by the exact text that Carteira.Tipos offers, so the two spellings
// must change together. The layout 040 type is named in no condition: its profile sits in the row
// without one, placed after the specific row. The rows and the return are held as pointers to the
// constants above, which live as long as the program. Numeracao, Formato and CampoLivreDoBanco all
// rest on a number of eight digits plus two check digits, so none of them can change its width
// alone.
const TBanco kBanco{
    .Codigo = u"041",
    .Remessas = {{.Condicao = {.TipoCarteira = u"CNAB 240 - Layout 103"}, .Perfil240 = &kCnab240Layout103},
                 {.Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = FormatoDoBanco,
               .AgenciaBeneficiario = AgenciaCedente,
               .Numeracao = TNumeracaoBoleto::DuploDigito},
    .Impressao = {.Nome = u"BANRISUL", .Logo = u"banrisul", .ReciboBanrisul = true},
    .Carteira = {.Tipos = {u"CNAB 240 - Layout 040", u"CNAB 240 - Layout 103"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .JurosTipoEspecie = true,
                 .RotuloTaxa = true,
                 .CedenteObrigatorio = true},
};

// Must stay below kBanco: objects of one source file that are initialized at run time are built in
// the order they are written, and this constructor receives the table. Nothing here uses kRegistro
// by name; it exists for what its constructor does at start-up.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
