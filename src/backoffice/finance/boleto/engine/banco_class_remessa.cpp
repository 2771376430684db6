// The default header and trailer records of CNAB 400 and CNAB 240 remittances and the daily file name; the
// CNAB 240 ones are FEBRABAN's records (febraban240.h) with the few fields the engine writes otherwise.

#include <algorithm>

#include <QFileInfo>

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/registros_padrao.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

TValorCampo convenio20(const TContextoRegistro &c)
{
    return c.Banco->DefineCampoConvenio(20);
}
// Both CNAB 240 headers take their 14 account columns from here, so the file header and the batch
// header can't disagree.
TValorCampo campoConta(const TContextoRegistro &c)
{
    return CampoContaHeader240(*c.Banco);
}

// CNAB 400.
TValorCampo dataArquivo(const TContextoRegistro &c)
{
    const TDateTime data = c.Banco->Boleto().DataArquivo;
    // A date of zero or below counts as not set and falls back to the clock reading already held
    // in the context.
    return data.value() > 0 ? data : c.Agora;
}
TValorCampo codParametroMovimento(const TContextoRegistro &c)
{
    return c.Banco->fpCodParametroMovimento;
}

// CNAB 400: the header after its opening (registros_febraban400.h), the trailer is the one without totals.
const TCampoRegistro CamposHeader400[] = {
    {27, 20, TTipoCampo::Numero, nullptr, fontes::codigoCedente},
    {47, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 15, TTipoCampo::Texto, nullptr, fontes::nomeBanco},
    {95, 6, TTipoCampo::Data, u"ddmmyy", dataArquivo},
    {101, 7, TTipoCampo::Texto},
    {108, 3, TTipoCampo::TextoDireita, nullptr, codParametroMovimento},
    {111, 7, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {118, 277, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, u"1"},
};

// CNAB 240: what the default headers write otherwise than FEBRABAN (febraban240.cpp holds the rest).
const TCampoRegistro DiferencasHeaderArquivo240[] = {
    {18, 1, TTipoCampo::Texto, nullptr, fontes::tipoInscricao},
    {33, 20, TTipoCampo::Texto, nullptr, convenio20},
    {53, 5, TTipoCampo::Numero, nullptr, fontes::agenciaSoDigitos},
    {58, 1, TTipoCampo::Texto, nullptr, fontes::campoDigitoAgencia},
    {59, 14, TTipoCampo::Texto, nullptr, campoConta},
    {167, 5, TTipoCampo::Numero, nullptr, fontes::densidade},
    {192, 20, TTipoCampo::Texto, u"REMESSA-PRODUCAO"}, // reserved to the company
};

// From the agreement field on, these fields stand one column further right than in the file
// header: 33 becomes 34, 58 becomes 59 and 59 becomes 60.
const TCampoRegistro DiferencasHeaderLote240[] = {
    {18, 1, TTipoCampo::Texto, nullptr, fontes::tipoInscricao},
    {34, 20, TTipoCampo::Texto, nullptr, convenio20},
    {59, 1, TTipoCampo::Texto, nullptr, fontes::campoDigitoAgencia},
    {60, 14, TTipoCampo::Texto, nullptr, campoConta},
};

// CNAB 240 trailers: the records and titles the layout counted, and their total.
TValorCampo registrosLote(const TContextoRegistro &c)
{
    // The counter holds the batch's detail records only; the 2 are the batch's own header and
    // trailer.
    return std::int64_t(c.Banco->fpQtdRegsLote) + 2;
}
TValorCampo registrosArquivo(const TContextoRegistro &c)
{
    // Adds the file header and file trailer to the batch's two: 12 details give 14 in the batch
    // trailer and 16 here.
    return std::int64_t(c.Banco->fpQtdRegsLote) + 4;
}
TValorCampo titulosLote(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpQtdRegsCobranca);
}
TValorCampo valorLote(const TContextoRegistro &c)
{
    platform::Currency total;
    // The total is accumulated as a double, so it may not convert to Currency. Throwing here stops
    // the trailer from being written with a wrong amount.
    if (!platform::Currency::tryFromDouble(c.Banco->fpVlrRegsCobranca, &total))
        throw EFscBoleto(
            QStringLiteral("O valor total do lote (%1) não cabe no arquivo de remessa.")
                .arg(platform::FormatFloat(QStringLiteral("#,##0.00"), c.Banco->fpVlrRegsCobranca)));
    return total;
}

const TCampoRegistro DiferencasTrailerLote240[] = {
    {18, 6, TTipoCampo::Numero, nullptr, registrosLote},
    {24, 6, TTipoCampo::Numero, nullptr, titulosLote},
    {30, 17, TTipoCampo::Valor, nullptr, valorLote},
};

const TCampoRegistro DiferencasTrailerArquivo240[] = {
    {24, 6, TTipoCampo::Numero, nullptr, registrosArquivo},
};

// The clock is read once per context, so the fields built from it share one moment. The context
// keeps only the bank's address: it must not outlive the bank, and field functions see the bank's
// counters as they are when the record is written.
TContextoRegistro contexto(const TFscBancoClass &banco, int numeroRemessa = 0)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.NumeroRemessa = numeroRemessa;
    c.Agora = banco.Agora();
    return c;
}

} // namespace

const std::span<const TCampoRegistro> TabelasRegistrosPadrao::CorpoHeader400 = CamposHeader400;

// Built on the first call and shared by all callers. It holds nothing of a particular bank; the
// field functions reach the bank through the context.
const TPerfilFebraban240 &PerfilPadrao240()
{
    static const TPerfilFebraban240 perfil{
        {1, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
        nullptr,
        {},
        TCorpo240(),
        TCorpo240(),
        TCorpo240(TRegistro240::TrailerLote, DiferencasTrailerLote240),
        TCorpo240(TRegistro240::TrailerArquivo, DiferencasTrailerArquivo240),
        TCorpo240(TRegistro240::HeaderArquivo, DiferencasHeaderArquivo240),
        TCorpo240(TRegistro240::HeaderLote, DiferencasHeaderLote240)};
    return perfil;
}

// A non-blank assignor code takes the whole field. Otherwise the account takes 12 columns, leaving
// two of the 14 for the account digit and the agency-account digit.
QString CampoContaHeader240(const TFscBancoClass &banco)
{
    const QString codigo = banco.DefineCodigoCedenteHeader240().trimmed();
    if (!codigo.isEmpty())
        return AjustaNumero(codigo, 14);
    return AjustaNumero(banco.Cedente().Conta(), 12) + banco.DefineCampoDigitoConta() +
           banco.DefineCampoDigitoAgenciaConta();
}

void AjustaDigitoAgenciaConta(TFscCedente &cedente)
{
    // With ContaDigito "12" and no agency-account digit, the latter becomes "2". A digit already
    // filled in is kept, so repeated calls change nothing more; ContaDigito itself stays whole.
    if (cedente.ContaDigito.size() > 1 && cedente.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        cedente.DigitoVerificadorAgenciaConta = cedente.ContaDigito.right(1);
}

void TFscBancoClass::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    ARemessa.append(shared::MaiusculasAscii(Header400(CamposHeader400, contexto(*this, NumeroRemessa))));
}

void TFscBancoClass::GerarRegistroTrailler400(QStringList &ARemessa)
{
    TContextoRegistro c = contexto(*this);
    // The list must already hold every earlier record, one per entry: a header and three details
    // make this record number 5.
    c.Sequencia = int(ARemessa.size()) + 1;
    ARemessa.append(shared::MaiusculasAscii(Trailer400(c)));
}

QString TFscBancoClass::GerarRegistroHeader240(int NumeroRemessa)
{
    // Must come before the records are built, since the account field reads the digit this may
    // fill in. The change stays in the assignor afterwards.
    AjustaDigitoAgenciaConta(Cedente());
    const TContextoRegistro c = contexto(*this, NumeroRemessa);
    return Cabecalhos240(PerfilPadrao240(), c);
}

QString TFscBancoClass::GerarRegistroTrailler240(int entradas)
{
    // The destructor resets the counters after the trailer text is built, and also when valorLote
    // throws, so the next remittance never inherits this one's totals.
    struct Zera
    {
        TFscBancoClass &b;
        ~Zera()
        {
            b.fpQtdRegsLote = 0;
            b.fpQtdRegsCobranca = 0;
            b.fpVlrRegsCobranca = 0;
        }
    } zera{*this};
    // A layout that counted nothing is taken to have written three records per title. One entry is
    // the headers', so 5 entries mean 4 titles and 3 * 5 - 3 = 12 records. The title count and
    // total are not derived here.
    if (fpQtdRegsLote == 0)
        fpQtdRegsLote = 3 * entradas - 3;
    const TContextoRegistro c = contexto(*this);
    return Trailers240(PerfilPadrao240(), c);
}

QString TFscBancoClass::CalcularNomeArquivoRemessa()
{
    const TFscBoleto &boleto = Boleto();
    // A configured name is used as it is, even if that file already exists.
    if (!boleto.NomeArqRemessa.isEmpty())
        return CaminhoRemessa(boleto.DirArqRemessa, boleto.NomeArqRemessa);
    const QString raiz =
        CaminhoRemessa(boleto.DirArqRemessa,
                       QStringLiteral("cb") + platform::FormatDateTime(QStringLiteral("ddmm"), Agora()));
    // Nine digits is the most that works: the loop below reaches 10^9, which fits an int, while
    // 10^10 would overflow.
    const int digitos = std::clamp(FDigitosSequencialArquivoRemessa, 1, 9);
    int maximo = 1;
    for (int i = 0; i < digitos; ++i)
        maximo *= 10;
    --maximo;
    // Takes the lowest free number, so a deleted file's number is used again. On 25 March with two
    // digits the first name is cb250301.rem and the last cb250399.rem. Nothing is created here:
    // until the file is written, another call returns the same name.
    for (int n = 1; n <= maximo; ++n) {
        const QString candidato = raiz + AjustaNumero(QString::number(n), digitos) + QStringLiteral(".rem");
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
    throw EFscBoleto(
        QStringLiteral("Já existem %1 arquivos de remessa de hoje na pasta %2 (%3 a %4): "
                       "nenhum nome livre para um novo arquivo.")
            .arg(maximo)
            .arg(boleto.DirArqRemessa,
                 QFileInfo(raiz + AjustaNumero(QStringLiteral("1"), digitos) + QStringLiteral(".rem"))
                     .fileName(),
                 QFileInfo(raiz + QString::number(maximo) + QStringLiteral(".rem")).fileName()));
}

} // namespace tavil::backoffice::boleto
