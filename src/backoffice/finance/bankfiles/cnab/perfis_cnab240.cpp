#include "backoffice/finance/bankfiles/cnab/perfis_cnab240.h"

#include <iterator>

namespace tavil::backoffice::bankfiles {

namespace {

using enum TConvenio240;
using TC = TContaCabecalho;
using TT = TContaTitulo;
using TN = TNossoNumero240;
using TD = TDataEncargo;
using TCr = TDataCredito;
using TM = TLinhaMensagem;

// clang-format off
const TPerfilCnab240 kPerfis[] = {
    {.Caminho = u"Sicredi", .CodBanco = u"748", .Pasta = u"SICREDI", .NomeArquivo = TNomeArquivo::Sicredi,
     .NomeBanco = u"SICREDI", .VersaoArquivo = u"081", .ContaCabecalho = TC::AgenciaInteira,
     .ConvenioArquivo = Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
     .Densidade = u"01600", .ZerosReservaArquivo = false,
     .VersaoLote = u"040", .ServicoLote = u"  ", .ConvenioLote = Brancos, .ContaLote = TT::Inteira,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Inteira, .NossoNumero = TN::ZerosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::Zeros,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
     .DiasBaixa = u"060", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = true,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = true, .AuditoriaCaminho = false},
    {.Caminho = u"Itaú", .CodBanco = u"341", .Pasta = u"ITAU", .NomeArquivo = TNomeArquivo::DiaTxt,
     .NomeBanco = u"BANCO ITAU SA", .VersaoArquivo = u"040", .ContaCabecalho = TC::Itau,
     .ConvenioArquivo = Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
     .Densidade = u"00000", .ZerosReservaArquivo = true,
     .VersaoLote = u"030", .ServicoLote = u"00", .ConvenioLote = Brancos, .ContaLote = TT::Itau,
     .DataCredito = TCr::DataServidor,
     .ContaP = TT::Itau, .NossoNumero = TN::Itau, .PrefixoCarteira = false, .CodigoCarteiraZero = true,
     .FormaCadastro = u"0", .TipoDocumento = u"0", .EmissaoBoleto = u"0", .Distribuicao = u"0", .Posicao106 = u"0",
     .CodigoJurosFixo = u"0", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
     .DiasBaixa = u"000", .Moeda = u"00", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = true, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"00000000", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false},
    {.Caminho = u"Banco do Brasil", .CodBanco = u"001", .Pasta = u"BB", .NomeArquivo = TNomeArquivo::DiaTxt,
     .NomeBanco = u"BANCO DO BRASIL", .VersaoArquivo = u"042", .ContaCabecalho = TC::BB,
     .ConvenioArquivo = ConvenioCarteira, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
     .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
     .VersaoLote = u"042", .ServicoLote = u"  ", .ConvenioLote = ConvenioCarteira, .ContaLote = TT::BB,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::BB, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
     .DiasBaixa = u"000", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"2", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"0", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true},
    {.Caminho = u"Santander", .CodBanco = u"033", .Pasta = u"SANTANDER", .NomeArquivo = TNomeArquivo::DiaTxt,
     .NomeBanco = u"SANTANDER", .VersaoArquivo = u"040", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = Transmissao, .CnpjComZeros = false, .DigitoAgenciaArquivo = true, .DigitoContaTraco = false,
     .Densidade = u"01600", .ZerosReservaArquivo = false,
     .VersaoLote = u"030", .ServicoLote = u"  ", .ConvenioLote = CedenteTreze, .ContaLote = TT::Transmissao,
     .DataCredito = TCr::Brancos,
     .ContaP = TT::Padrao, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::Vencimento,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
     .DiasBaixa = u"060", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::Vencimento, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true},
    {.Caminho = u"Bradesco", .CodBanco = u"237", .Pasta = u"BRADESCO", .NomeArquivo = TNomeArquivo::Bradesco,
     .NomeBanco = u"BRADESCO", .VersaoArquivo = u"084", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = CedenteTreze, .CnpjComZeros = false, .DigitoAgenciaArquivo = true, .DigitoContaTraco = true,
     .Densidade = u"01600", .ZerosReservaArquivo = false,
     .VersaoLote = u"042", .ServicoLote = u"  ", .ConvenioLote = CedenteTreze, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::CarteiraDigito, .PrefixoCarteira = true, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = true,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true},
    {.Caminho = u"Sicoob", .CodBanco = u"756", .Pasta = u"SICOOB", .NomeArquivo = TNomeArquivo::DiaTxt,
     .NomeBanco = u"SICOOB", .VersaoArquivo = u"081", .ContaCabecalho = TC::Sicoob,
     .ConvenioArquivo = Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
     .Densidade = u"00000", .ZerosReservaArquivo = false,
     .VersaoLote = u"040", .ServicoLote = u"  ", .ConvenioLote = Brancos, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::Sicoob, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"0", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::AposCarencia,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = true, .CodigoBaixa = u"0",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = true, .TiraQuebrasLinha = true, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::AposCarencia, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true},
    {.Caminho = u"Banrisul", .CodBanco = u"041", .Pasta = u"BANRISUL", .NomeArquivo = TNomeArquivo::Dia240,
     .NomeBanco = u"BANRISUL", .VersaoArquivo = u"040", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = AgenciaCedente, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
     .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
     .VersaoLote = u"020", .ServicoLote = u"00", .ConvenioLote = AgenciaCedente, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::DezZeros, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"3", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = true,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false},
    {.Caminho = u"Banrisul Layout 103", .CodBanco = u"041", .Pasta = u"BANRISUL",
     .NomeArquivo = TNomeArquivo::Dia240,
     .NomeBanco = u"BANRISUL", .VersaoArquivo = u"103", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = AgenciaCedente, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
     .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
     .VersaoLote = u"060", .ServicoLote = u"  ", .ConvenioLote = AgenciaCedente, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::DezZeros, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000805076", .Posicao240 = u"1", .Mensagem = TM::Digitada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false},
    {.Caminho = u"Ailos", .CodBanco = u"085", .Pasta = u"AILOS", .NomeArquivo = TNomeArquivo::DiaTxt,
     .NomeBanco = u"AILOS", .VersaoArquivo = u"087", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = ConvenioOuCedente, .CnpjComZeros = true, .DigitoAgenciaArquivo = true,
     .DigitoContaTraco = false, .Densidade = u"01600", .ZerosReservaArquivo = false,
     .VersaoLote = u"045", .ServicoLote = u"  ", .ConvenioLote = ConvenioOuCedente, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
     .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"1", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = true, .CodigoNegativar = u"2", .ProtestoDaCarteira = false, .CodigoBaixa = u"2",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::SemSinais,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"2", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = false, .AuditoriaCaminho = false},
    {.Caminho = u"Cresol", .CodBanco = u"133", .Pasta = u"CRESOL", .NomeArquivo = TNomeArquivo::Cresol,
     .NomeBanco = u"CRESOL", .VersaoArquivo = u"084", .ContaCabecalho = TC::Padrao,
     .ConvenioArquivo = ConvenioVinte, .CnpjComZeros = false, .DigitoAgenciaArquivo = true,
     .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
     .VersaoLote = u"042", .ServicoLote = u"00", .ConvenioLote = ConvenioVinte, .ContaLote = TT::Padrao,
     .DataCredito = TCr::Zeros,
     .ContaP = TT::Padrao, .NossoNumero = TN::CarteiraDigito, .PrefixoCarteira = false, .CodigoCarteiraZero = true,
     .FormaCadastro = u"0", .TipoDocumento = u"0", .EmissaoBoleto = u"1", .Distribuicao = u"0", .Posicao106 = u" ",
     .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"1", .DataJuros = TD::DiaSeguinte,
     .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
     .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u"0", .Mensagem = TM::Normalizada,
     .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
     .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
     .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
     .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = false, .AuditoriaCaminho = true},
};
// clang-format on

const TPerfilCnab240 *Perfil(const char16_t *caminho)
{
    for (const auto &p : kPerfis)
        if (QStringView(p.Caminho) == QStringView(caminho))
            return &p;
    return nullptr;
}

// Which path a wallet takes, by its bank's clearing code and what it says of its layout: the first row of
// its bank that the wallet meets. A row asks for nothing more (null), for the CNAB field being "240"
// (`SoCnab240`), or for the wallet type as typed (`TipoCarteira`, compared without its surrounding blanks
// when `TipoAparado`).
struct TEscolhaCaminho
{
    const char16_t *CodBanco;
    const char16_t *Caminho;
    bool SoCnab240 = false;
    const char16_t *TipoCarteira = nullptr;
    bool TipoAparado = false;
};

// clang-format off
const TEscolhaCaminho kEscolhas[] = {
    {u"748", u"Sicredi"},
    {u"341", u"Itaú", true},
    {u"001", u"Banco do Brasil", true},
    {u"033", u"Santander", true},
    {u"237", u"Bradesco", false, u"CNAB 240", true},
    {u"756", u"Sicoob"},
    {u"041", u"Banrisul Layout 103", false, u"CNAB 240 - Layout 103"},
    {u"041", u"Banrisul"},
    {u"085", u"Ailos"},
    {u"133", u"Cresol", false, u"CNAB 240"},
};
// clang-format on

} // namespace

const TPerfilCnab240 *PerfilCnab240(const QString &codBanco, const QString &tipoCart, const QString &cnab)
{
    const bool cnab240 = cnab.trimmed() == u"240";
    for (const TEscolhaCaminho &e : kEscolhas) {
        if (codBanco != QStringView(e.CodBanco) || (e.SoCnab240 && !cnab240))
            continue;
        if (e.TipoCarteira && (e.TipoAparado ? tipoCart.trimmed() : tipoCart) != QStringView(e.TipoCarteira))
            continue;
        return Perfil(e.Caminho);
    }
    return nullptr;
}

const TPerfilCnab240 *PerfisCnab240(int &quantidade)
{
    quantidade = int(std::size(kPerfis));
    return kPerfis;
}

} // namespace tavil::backoffice::bankfiles
