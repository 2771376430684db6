// Banco Safra (422): settings, occurrence codes and the CNAB 400 records with the trailer's count and total.

#include "backoffice/finance/boleto/engine/layouts/banco_safra.h"

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

using T = TFscTipoOcorrencia;

// The rows are looked up by occurrence type, and the constructor hands the table to
// fpCodigosRemessa. Both code columns give "01" to more than one type, so a code cannot be turned
// back into the occurrence it came from.
const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaConcederDesconto, "01", "10"},
    {T::toRemessaCancelarDesconto, "01", "11"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtesto, "01", "18"},
    {T::toRemessaAlterarNumeroControle, "08", "08"},
    {T::toRemessaAlterarControleParticipante, "01", "07"},
    {T::toRemessaNaoProtestar, "10", "98"},
    {T::toRemessaAlterarExclusivoCliente, "07", "01"},
    {T::toRemessaNaoCobrarJurosMora, "11", "01"},
    {T::toRemessaCobrarJurosMora, "16", "01"},
    {T::toRemessaAlterarValorTitulo, "31", "01"},
    {T::toRemessaAlterarOutrosDados, "01", "31"},
};

// These codes hold for CNAB 400 only. The CNAB 240 records have a table of their own with other
// values: "DM" is "01" here and "02" there.
const TCodigoExato EspeciesDoc400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"},
};

// The cast is unchecked, so the context must have been built over a TFscBancoSafra. contexto()
// gets *this from the methods of this class, which keeps that true; a context over another bank
// would make the reads of the counters undefined behaviour.
const TFscBancoSafra &safra(const TContextoRegistro &c)
{
    return static_cast<const TFscBancoSafra &>(*c.Banco);
}

// Keeps the last five characters: "012345" gives "12345", and a shorter branch comes back whole.
TValorCampo agencia(const TContextoRegistro &c)
{
    return cedente(c).Agencia().right(5);
}
// Account and check digit are sized apart, 8 + 1, to fill the nine positions of the field. Joining
// them before sizing would let a short account move the digit out of its place.
TValorCampo contaComDigito(const TContextoRegistro &c)
{
    return AjustaNumero(cedente(c).Conta(), 8) + AjustaNumero(cedente(c).ContaDigito, 1);
}
// GerarRegistroHeader400 stores this number; the header, each detail and the trailer repeat it at
// 392.
TValorCampo numeroRemessa(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FNumeroRemessa);
}
// Positions count from 1, and each row starts where the one before ends, from 27 up to 400; what
// precedes 27 is left to Header400. A row with neither text nor source keeps its stretch reserved,
// so changing one width means moving the rows after it. The sequence at 395 is a fixed 1, as the
// header opens the remittance.
const TCampoRegistro CamposHeader400[] = {
    {27, 5, TTipoCampo::Numero, nullptr, agencia},
    {32, 9, TTipoCampo::Numero, nullptr, contaComDigito},
    {41, 6, TTipoCampo::Texto},
    {47, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 15, TTipoCampo::Texto, u"BANCO SAFRA"},
    {95, 6, TTipoCampo::Data, u"ddmmyy", fontes::agora},
    {101, 291, TTipoCampo::Texto},
    {392, 3, TTipoCampo::Numero, nullptr, numeroRemessa},
    {395, 6, TTipoCampo::Numero, u"1"},
};

// Keeps the last nine characters, the same limit as fpTamanhoMaximoNossoNum; a longer number loses
// its leading ones.
TValorCampo nossoNumero(const TContextoRegistro &c)
{
    return titulo(c).NossoNumero().right(9);
}
// The date is turned into text here, because the field at 86 is a text field: 5 March 2024 gives
// "050324", and a title without a date gives an empty text.
TValorCampo dataMora(const TContextoRegistro &c)
{
    const TDateTime data = titulo(c).DataMoraJuros;
    return data.value() > 0 ? platform::FormatDateTime(QStringLiteral("ddmmyy"), data) : QString();
}
// Read by both instrucao3 and instrucoes, so that position 106 and the second instruction at 159
// follow the same number.
int terceiraInstrucao(const TFscTitulo &t)
{
    return InteiroDoTexto(t.Instrucao3);
}
TValorCampo instrucao3(const TContextoRegistro &c)
{
    return std::int64_t(terceiraInstrucao(titulo(c)));
}
// Returns plain text, not a field value, so that multaOuAbatimento can compare the code;
// ocorrencia wraps the same result for position 109.
QString codigoOcorrencia(const TContextoRegistro &c)
{
    return c.Banco->TipoOcorrenciaToCodRemessa(titulo(c).OcorrenciaOriginal.Tipo);
}
TValorCampo ocorrencia(const TContextoRegistro &c)
{
    return codigoOcorrencia(c);
}
// A kind missing from the table passes through unchanged, so a title that already holds a
// two-digit code keeps it: "DM" becomes "01", while "09" stays "09".
TValorCampo especie(const TContextoRegistro &c)
{
    return CodigoExato(EspeciesDoc400, titulo(c).EspecieDoc, titulo(c).EspecieDoc);
}
TValorCampo instrucoes(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    // A third instruction of 1 or more takes over the second pair with "10", and its own number
    // goes to position 106. With first "01", second "02" and third "5", this field carries "0110";
    // without a third it carries "0102".
    const QString segunda =
        terceiraInstrucao(t) < 1 ? AjustaNumero(t.Instrucao2.trimmed(), 2) : QStringLiteral("10");
    return AjustaNumero(t.Instrucao1.trimmed(), 2) + segunda;
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    return c.Banco->DefineValorMoraJuros(13, titulo(c));
}
TValorCampo dataDesconto(const TContextoRegistro &c)
{
    return titulo(c).DataDesconto;
}
// A registration with a fine asked by instruction 16 carries the fine; anything else the rebate.
TValorCampo multaOuAbatimento(const TContextoRegistro &c)
{
    // Both branches must fill the 13 positions at 206. The fine is laid out as date (6),
    // percentage in hundredths (4) and three zeros: 2% from 10 May 2024 gives "1005240200000". The
    // rebate uses the whole width as one amount in cents, so one record cannot carry both.
    const TFscTitulo &t = titulo(c);
    const bool instrucao16 =
        t.Instrucao1.left(2) == QLatin1String("16") || t.Instrucao2.left(2) == QLatin1String("16");
    if (codigoOcorrencia(c) == QLatin1String("01") && t.PercentualMulta > 0 && instrucao16)
        return DataOuZeros(t.DataMulta, QStringLiteral("ddmmyy")) + Centesimos(t.PercentualMulta, 4) +
               QStringLiteral("000");
    return ValorEmCentavos(t.ValorAbatimento, 13, 206);
}
// A payer who is neither a natural nor a legal person is written as "03" and is not refused.
TValorCampo inscricaoSacado(const TContextoRegistro &c)
{
    switch (titulo(c).Sacado.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("01");
    case TFscPessoa::pJuridica:
        return QStringLiteral("02");
    default:
        return QStringLiteral("03");
    }
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado.Logradouro + u' ' + titulo(c).Sacado.Numero;
}
// The rows cover positions 1 to 400 without gap or overlap, so a changed width has to be balanced
// in its neighbours. Several sources return text already sized by hand (contaComDigito,
// instrucoes, multaOuAbatimento), and their inner widths must add up to the width given here.
const TCampoRegistro CamposDetalhe400[] = {
    {1, 1, TTipoCampo::Texto, u"1"},
    {2, 2, TTipoCampo::Texto, nullptr, fontes::inscricaoCedenteDoisDigitos},
    {4, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfCedente},
    {18, 5, TTipoCampo::Numero, nullptr, agencia},
    {23, 9, TTipoCampo::Numero, nullptr, contaComDigito},
    {32, 6, TTipoCampo::Texto},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 9, TTipoCampo::Numero, nullptr, nossoNumero},
    {72, 14, TTipoCampo::Texto},
    {86, 6, TTipoCampo::Texto, nullptr, dataMora},
    {92, 10, TTipoCampo::Texto},
    {102, 1, TTipoCampo::Texto, u"0"},
    {103, 2, TTipoCampo::Texto, u"00"},
    {105, 1, TTipoCampo::Texto},
    {106, 2, TTipoCampo::Numero, nullptr, instrucao3},
    {108, 1, TTipoCampo::Texto, nullptr, fontes::carteiraGuardada},
    {109, 2, TTipoCampo::Texto, nullptr, ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {143, 5, TTipoCampo::Texto, u"00000"},
    {148, 2, TTipoCampo::TextoDireita, nullptr, especie},
    {150, 1, TTipoCampo::Texto, nullptr, fontes::aceite},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 4, TTipoCampo::Texto, nullptr, instrucoes},
    {161, 13, TTipoCampo::Numero, nullptr, valorMora},
    {174, 6, TTipoCampo::Data, u"ddmmyy", dataDesconto},
    {180, 13, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {193, 13, TTipoCampo::Valor, nullptr, fontes::valorIOF},
    {206, 13, TTipoCampo::Texto, nullptr, multaOuAbatimento},
    {219, 2, TTipoCampo::Texto, nullptr, inscricaoSacado},
    {221, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
    {235, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 10, TTipoCampo::Texto, nullptr, fontes::bairroSacado},
    {325, 2, TTipoCampo::Texto},
    {327, 8, TTipoCampo::Texto, nullptr, fontes::cepSacado},
    {335, 15, TTipoCampo::Texto, nullptr, fontes::cidadeSacado},
    {350, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    {352, 30, TTipoCampo::Texto, nullptr, fontes::nomeAvalista},
    {382, 7, TTipoCampo::Texto},
    {389, 3, TTipoCampo::Texto, u"422"},
    {392, 3, TTipoCampo::Numero, nullptr, numeroRemessa},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// Counts details only; the header and the trailer itself are left out.
TValorCampo quantidade400(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FQuantidadeRegistros400);
}
TValorCampo total400(const TContextoRegistro &c)
{
    return safra(c).FValorTotal400;
}

// Count and total come from the bank object, not from the lines in the list, so they are right
// only for details added through GerarRegistroTransacao400 since the last header.
const TCampoRegistro CamposTrailer400[] = {
    {1, 1, TTipoCampo::Texto, u"9"},
    {2, 367, TTipoCampo::Texto},
    {369, 8, TTipoCampo::Numero, nullptr, quantidade400},
    {377, 15, TTipoCampo::Valor, nullptr, total400},
    {392, 3, TTipoCampo::Numero, nullptr, numeroRemessa},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// The list holds one entry per record, so its size plus one is the number of the record about to
// be added: after a header and two details the trailer gets 4. The context only points to the
// bank, the title and the list, and must not outlive them.
TContextoRegistro contexto(const TFscBancoClass &banco, const QStringList &remessa,
                           const TFscTitulo *t = nullptr)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.Sequencia = int(remessa.size()) + 1;
    c.Agora = banco.Agora();
    c.Remessa = &remessa;
    return c;
}

} // namespace

// The sizes agree with the widths used in the field sources above (branch 5, account 8, wallet 1,
// title number 9); change them together.
TFscBancoSafra::TFscBancoSafra(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpDigito = 7;
    fpNome = QStringLiteral("Banco Safra");
    fpNumero = 422;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 1;
    fpTamanhoMaximoNossoNum = 9;
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
    fpCodigosRemessa = CodigosRemessa;
}

void TFscBancoSafra::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    // Number, count and total are set before the record is built, since numeroRemessa reads the
    // stored number, and a second remittance made with the same object would otherwise add to the
    // totals of the first.
    FNumeroRemessa = NumeroRemessa;
    FQuantidadeRegistros400 = 0;
    FValorTotal400 = platform::Currency();
    ARemessa.append(shared::MaiusculasAscii(Header400(CamposHeader400, contexto(*this, ARemessa))));
}

void TFscBancoSafra::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    // A wallet of another width would shift every later field.
    if (titulo.Carteira().size() != 1)
        throw EFscBoleto(
            QStringLiteral("Título %1: a carteira \"%2\" não serve ao Banco Safra, que espera uma "
                           "carteira de um caractere.")
                .arg(titulo.NumeroDocumento, titulo.Carteira()));
    // The record is built before the totals move and before the list grows. If building throws,
    // count, total and list stay as they were, and the sequence is still taken from the size
    // without this record.
    const QString registro = MontaRegistro(CamposDetalhe400, contexto(*this, aRemessa, &titulo), 400);
    FQuantidadeRegistros400 += 1;
    FValorTotal400 = FValorTotal400 + titulo.ValorDocumento();
    aRemessa.append(registro);
}

void TFscBancoSafra::GerarRegistroTrailler400(QStringList &ARemessa)
{
    // Must run after the last detail. Three titles of 100.00, 50.50 and 20.00 give count 3 and
    // total 170.50, with sequence 5 when the list was empty before the header.
    ARemessa.append(shared::MaiusculasAscii(MontaRegistro(CamposTrailer400, contexto(*this, ARemessa), 400)));
}

// Registers a factory, not an instance: each call makes a new bank object with its own counters
// and passes its ownership to the caller, while dono is only handed on to the constructor.
void RegistraLayoutSafra()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobBancoSafra,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscBancoSafra>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
