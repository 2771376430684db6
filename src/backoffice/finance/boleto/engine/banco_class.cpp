/*
 * Supplies the general behaviour of a bank in the boleto engine: codes for the remittance records,
 * fields cut from the return lines, check digits, bar code and printed texts. Settings such as the
 * number width, the code tables and the digit rule are held in members, and the beneficiary data
 * and the layout are read through the owner at the time of each call. The layout chosen on the
 * boleto decides between the CNAB 240 and 400 columns and positions. Check digits take two steps
 * that share fpModulo: one calculates, the other formats. Values that cannot be written correctly
 * raise EFscBoleto instead of reaching the file.
 */
#include "backoffice/finance/boleto/engine/banco_class.h"

#include <cmath>
#include <cstring>

#include <QHash>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/boleto/digits/boleto_digits.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "platform/core/format.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

namespace {

// The text of a code of the layouts' tables, made once per code and thread (a remittance asks for the
// same few codes in every record).
QString textoDoCodigo(const char *codigo)
{
    // One cache per thread, so no lock is needed.
    thread_local QHash<QByteArray, QString> textos;
    // The lookup key only points at `codigo`, which avoids an allocation on each hit. The
    // insertion below makes a real copy, because the stored key has to outlive the caller's
    // pointer.
    const QByteArray chave = QByteArray::fromRawData(codigo, qsizetype(std::strlen(codigo)));
    auto feito = textos.constFind(chave);
    if (feito == textos.cend())
        feito = textos.insert(QByteArray(codigo), QString::fromUtf8(codigo));
    return *feito;
}

} // namespace

using platform::TDateTime;

// `guarda` is the amount the date belongs to: without a positive amount the date is not written,
// even if it is filled. The zeros take the length of the format text, so "ddMMyyyy" gives
// "00000000" and the field keeps its width.
QString DataOuZerosGuardada(double guarda, TDateTime data, const QString &formato)
{
    if (guarda > 0 && data.value() > 0)
        return platform::FormatDateTime(formato, data);
    return QString(formato.size(), u'0');
}

TFscBancoClass::TFscBancoClass(TFscBanco *AOwner) : fpAOwner(AOwner) {}

TFscBancoClass::~TFscBancoClass() = default;

TFscBoleto &TFscBancoClass::Boleto() const
{
    // Goes through the owner on each call and checks neither pointer, so the owner and its boleto
    // must both exist before any method that reads the beneficiary, the layout or the clock.
    return *fpAOwner->FscBoleto();
}

TFscCedente &TFscBancoClass::Cedente() const
{
    return Boleto().Cedente();
}

TDateTime TFscBancoClass::Agora() const
{
    return Boleto().Agora();
}

bool TFscBancoClass::Cnab240() const
{
    return Boleto().LayoutRemessa == TFscLayoutRemessa::c240;
}

// Searches the table in order, and the first row of the type wins. `achado` tells a type that is
// absent from one whose code is empty text, since both give an empty result; it may be null when
// the caller does not care.
QString TFscBancoClass::CodigoRemessaDaTabela(TFscTipoOcorrencia tipo, bool *achado) const
{
    for (const TCodigoRemessa &linha : fpCodigosRemessa) {
        if (linha.Tipo == tipo) {
            if (achado)
                *achado = true;
            return textoDoCodigo(Cnab240() ? linha.Cnab240 : linha.Cnab400);
        }
    }
    if (achado)
        *achado = false;
    return QString();
}

QString TFscBancoClass::CodigoEspecieDaTabela(const QString &especie, bool *achado) const
{
    // Spaces around the name and its case do not matter: " dm " finds a row named "DM". The
    // table's own text is not trimmed, so a row with outer spaces would not match.
    const QString procurada = especie.trimmed();
    for (const TCodigoEspecieDoc &linha : fpEspeciesDoc) {
        if (procurada.compare(QString::fromUtf8(linha.Especie), Qt::CaseInsensitive) == 0) {
            if (achado)
                *achado = true;
            return QString::fromUtf8(Cnab240() ? linha.Cnab240 : linha.Cnab400);
        }
    }
    if (achado)
        *achado = false;
    return QString();
}

QString TFscBancoClass::GetLocalPagamento() const
{
    return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(fpNome);
}

QString TFscBancoClass::CalcularFatorVencimento(TDateTime vencimento) const
{
    return FatorVencimento(vencimento);
}

QString TFscBancoClass::CalcularDigitoCodigoBarras(const QString &codigoBarrasSemDigito) const
{
    return shared::DigitoModulo11Minimo1(codigoBarrasSemDigito);
}

QString TFscBancoClass::DefineValorMoraJuros(int tamanho, const TFscTitulo &titulo) const
{
    // MoraJurosNoCampo has already refused a number wider than the field, so the adjustment only
    // has to fill the width and cannot cut an amount.
    return AjustaNumero(QString::number(MoraJurosNoCampo(tamanho, titulo)), tamanho);
}

// Scales the interest to an integer with the bank's number of decimal places and makes sure it
// fits in `tamanho` digits. With 2 places, 1.5 becomes 150; in a field of 2 digits that is refused
// with an exception.
qint64 TFscBancoClass::MoraJurosNoCampo(int tamanho, const TFscTitulo &titulo) const
{
    // 10 to the number of places (100 when that does not fit a 64-bit number)
    qint64 fator = 100;
    // 10 to the 18th is the largest power of ten a qint64 holds, so the loop cannot overflow.
    if (fpCasasDecimaisMoraJuros <= 18) {
        fator = 1;
        for (int i = 0; i < fpCasasDecimaisMoraJuros; ++i)
            fator *= 10;
    }
    const double valor = titulo.ValorMoraJuros * double(fator);
    // Under the default rounding mode 0.125 with 2 places is 12.5 and gives 12, while 0.375 is
    // 37.5 and gives 38.
    const qint64 inteiro = qint64(std::nearbyint(valor)); // halves to the even neighbour
    // Starts at 1 because zero also takes one digit; each division by ten that leaves something
    // adds another. A value of 150 goes 150, 15, 1 and counts 3.
    int algarismos = 1;                                   // (counted without writing them)
    for (qint64 v = inteiro; v >= 10; v /= 10)
        ++algarismos;
    if (inteiro < 0 || algarismos > tamanho)
        throw EFscBoleto(
            QStringLiteral("O valor de mora/juros %1 não cabe no campo de %2 dígitos do arquivo de remessa.")
                .arg(platform::FormatFloat(QStringLiteral("0.00##"), titulo.ValorMoraJuros))
                .arg(tamanho));
    return inteiro;
}

// The text the check digit is calculated over. Compositions other than NossoNumero put the wallet
// in front of the number, with no separator or padding added here.
QString TFscBancoClass::MontarCampoCalculoDigito(const TFscTitulo &titulo) const
{
    if (fpRegraDigito.Composicao == TComposicaoDigito::NossoNumero)
        return titulo.NossoNumero();
    return titulo.Carteira() + titulo.NossoNumero();
}

QString TFscBancoClass::FormatarDigitoVerificador() const
{
    // Reads the result left in fpModulo by the latest calculation, so it is meaningful only right
    // after CalculaPorRegra has run for the same title.
    return DigitoPorRegra(fpModulo, fpRegraDigito);
}

QString TFscBancoClass::DefineCampoLivreCodigoBarras(const TFscTitulo &) const
{
    // Empty is not a usable free field: MontarCodigoBarras refuses it with an exception because it
    // lacks the 25 digits.
    return QString();
}

TNossoNumeroEDigito TFscBancoClass::DefineNossoNumeroEDigito(const TFscTitulo &titulo)
{
    // When the bank issues the boleto the title's own number is not sent: the field gets zeros in
    // the full width and the digit "0". The max guards QString against a negative width.
    if (Cedente().ResponEmissao == TFscResponEmissao::tbBancoEmite) {
        const int tamanho = CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero(), QString());
        return {QString(std::max(0, tamanho), u'0'), QStringLiteral("0")};
    }
    // Without a number nothing is calculated; the digit is "0" and fpModulo keeps its earlier
    // state.
    if (titulo.NossoNumero().isEmpty())
        return {QString(), QStringLiteral("0")};
    return {titulo.NossoNumero(), CalcularDigitoVerificador(titulo)};
}

QString TFscBancoClass::MontaInstrucoesCNAB400(const TFscTitulo &, int)
{
    return QString();
}

QString TFscBancoClass::DefineEspecieDoc(const TFscTitulo &titulo) const
{
    // A kind that is not in the table gives empty text, the same as a row with an empty code,
    // because `achado` is not asked for.
    return CodigoEspecieDaTabela(titulo.EspecieDoc);
}

// Two characters, with "99" for whatever is neither a natural nor a legal person. The guarantor's
// code below has one character and a "0" of its own for the remaining cases.
QString TFscBancoClass::DefineTipoSacado(const TFscTitulo &titulo) const
{
    switch (titulo.Sacado.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("01");
    case TFscPessoa::pJuridica:
        return QStringLiteral("02");
    default:
        return QStringLiteral("99");
    }
}

QString TFscBancoClass::DefineTipoSacadoAvalista(const TFscTitulo &titulo) const
{
    switch (titulo.Sacado.SacadoAvalista.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("1");
    case TFscPessoa::pJuridica:
        return QStringLiteral("2");
    case TFscPessoa::pOutras:
        return QStringLiteral("9");
    default:
        return QStringLiteral("0");
    }
}

QString TFscBancoClass::DefineCarteiraEnvio(const TFscTitulo &titulo) const
{
    return titulo.CarteiraEnvio == TFscCarteiraEnvio::tceCedente ? QStringLiteral("2") : QStringLiteral("1");
}

// Each instruction is reduced to its digits and fitted to two places separately, so the second one
// keeps its position when the first is empty.
QString TFscBancoClass::DefineCodigoInstrucoes(const TFscTitulo &titulo) const
{
    return AjustaNumero(shared::ApenasNumeros(titulo.Instrucao1), 2) +
           AjustaNumero(shared::ApenasNumeros(titulo.Instrucao2), 2);
}

QString TFscBancoClass::DefineCaracTitulo(const TFscTitulo &titulo) const
{
    switch (titulo.CaracTitulo) {
    case TFscCaracTitulo::tcVinculada:
        return QStringLiteral("2");
    case TFscCaracTitulo::tcCaucionada:
        return QStringLiteral("3");
    case TFscCaracTitulo::tcDescontada:
        return QStringLiteral("4");
    case TFscCaracTitulo::tcVendor:
        return QStringLiteral("5");
    default:
        return QStringLiteral("1");
    }
}

QString TFscBancoClass::DefineCodigoProtesto(const TFscTitulo &titulo) const
{
    switch (titulo.CodigoNegativacao) {
    case TFscCodigoNegativacao::cnProtestarCorrido:
        return QStringLiteral("1");
    case TFscCodigoNegativacao::cnProtestarUteis:
        return QStringLiteral("2");
    case TFscCodigoNegativacao::cnNaoProtestar:
        return QStringLiteral("3");
    case TFscCodigoNegativacao::cnNegativar:
        return QStringLiteral("7");
    case TFscCodigoNegativacao::cnNaoNegativar:
        return QStringLiteral("8");
    // A title without one of the listed choices is sent as "0", which stays distinct from the
    // explicit "do not protest" (3) and "do not report" (8).
    default:
        return QStringLiteral("0");
    }
}

QString TFscBancoClass::DefineTipoDiasProtesto(const TFscTitulo &titulo) const
{
    switch (titulo.TipoDiasProtesto()) {
    case TFscTipoDiasIntrucao::diCorridos:
        return QStringLiteral("1");
    case TFscTipoDiasIntrucao::diUteis:
        return QStringLiteral("2");
    }
    // Reached only when the type is none of the two above. The switch has no default branch, so
    // the compiler can warn when a new enumerator is not handled.
    return QStringLiteral("3");
}

QString TFscBancoClass::DefineAceite(const TFscTitulo &titulo) const
{
    return titulo.Aceite == TFscAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

QString TFscBancoClass::DefineCodigoMoraJuros(const TFscTitulo &titulo) const
{
    // A code set on the title wins over everything, even when the interest is zero. Otherwise the
    // amount decides: none gives "3", a monthly rate or value gives "2", and the other kinds give
    // "1".
    if (!titulo.CodigoMora().isEmpty())
        return titulo.CodigoMora();
    if (titulo.ValorMoraJuros > 0) {
        if (titulo.CodigoMoraJuros == TFscCodigoJuros::cjTaxaMensal ||
            titulo.CodigoMoraJuros == TFscCodigoJuros::cjValorMensal)
            return QStringLiteral("2");
        return QStringLiteral("1");
    }
    return QStringLiteral("3");
}

QString TFscBancoClass::DefineDataMoraJuros(const TFscTitulo &titulo, const QString &formato) const
{
    // Guarded by the interest amount: an interest of zero gives zeros even if the title has an
    // interest date.
    return DataOuZerosGuardada(titulo.ValorMoraJuros, titulo.DataMoraJuros, formato);
}

QString TFscBancoClass::DefineCodigoDesconto(const TFscTitulo &titulo) const
{
    // Without a positive discount the type is ignored, so a title with a discount type but no
    // value is sent as "0".
    if (titulo.ValorDesconto.raw() <= 0)
        return QStringLiteral("0");
    if (titulo.TipoDesconto == TFscTipoDesconto::tdPercentualAteDataInformada)
        return QStringLiteral("2");
    return QStringLiteral("1");
}

QString TFscBancoClass::DefineDataDesconto(const TFscTitulo &titulo, const QString &formato) const
{
    return DataOuZerosGuardada(titulo.ValorDesconto.toDouble(), titulo.DataDesconto, formato);
}

QString TFscBancoClass::DefineCodigoMulta(const TFscTitulo &titulo) const
{
    return titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

QString TFscBancoClass::DefineDataMulta(const TFscTitulo &titulo, const QString &formato) const
{
    // A title with a fine but no date for it is fined from the day after the due date: due on
    // 10/03, the field says 11/03. The fallback needs a due date, and the guard below still writes
    // zeros when there is no fine.
    TDateTime data = titulo.DataMulta;
    if (data.value() <= 0 && titulo.Vencimento().value() > 0)
        data = titulo.Vencimento() + 1;
    return DataOuZerosGuardada(titulo.PercentualMulta, data, formato);
}

QString TFscBancoClass::DefineNossoNumeroRetorno(const QString &linha) const
{
    // The bank's number of the standard field of the format's title record, the bank's width.
    const int posicao =
        Cnab240()
            ? bankfiles::Campo240(bankfiles::TRegistro240::SegmentoT, bankfiles::TDado240::NossoNumero)
                  .Posicao
            : bankfiles::Campo400(bankfiles::TRegistro400::DetalheRetorno, bankfiles::TDado400::NossoNumero)
                  .Posicao;
    // Layout positions count from 1 and mid counts from 0, hence the - 1. The start comes from the
    // FEBRABAN table but the width from the bank; a line that ends early gives a shorter text or
    // an empty one.
    return linha.mid(posicao - 1, DefineTamanhoNossoNumeroRetorno());
}

int TFscBancoClass::DefineTamanhoContaRemessa() const
{
    return fpTamanhoConta;
}

int TFscBancoClass::DefineTamanhoAgenciaRemessa() const
{
    return fpTamanhoAgencia;
}

int TFscBancoClass::DefineTamanhoNossoNumeroRetorno() const
{
    return fpTamanhoMaximoNossoNum;
}

namespace {

// FEBRABAN's field of a CNAB 240 return line (banks/febraban240.h), as far as the line goes.
QString campo240(const QString &linha, bankfiles::TRegistro240 registro, bankfiles::TDado240 dado,
                 int tamanho = 0)
{
    // A positive `tamanho` replaces the standard width, while the start remains the standard one.
    const bankfiles::TCampoFixo c = bankfiles::Campo240(registro, dado);
    return linha.mid(c.Posicao - 1, tamanho > 0 ? tamanho : c.Tamanho);
}

} // namespace

QString TFscBancoClass::DefineDataOcorrenciaRetorno240(const QString &linha) const
{
    const QString d =
        campo240(linha, bankfiles::TRegistro240::SegmentoU, bankfiles::TDado240::DataOcorrencia);
    // The field holds day, month and year without separators: "05032025" becomes "05/03/2025". The
    // slashes are added regardless, so a line too short for the field gives "//" and not empty
    // text.
    return d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4);
}

QString TFscBancoClass::DefineSeuNumeroRetorno240(const QString &linha) const
{
    return campo240(linha, bankfiles::TRegistro240::SegmentoT, bankfiles::TDado240::SeuNumero);
}

QString TFscBancoClass::DefinerCnpjCPFRetorno240(const QString &linha) const
{
    // The document is read from the file header record, so `linha` must be that line and not a
    // title segment.
    return shared::ApenasNumeros(
        campo240(linha, bankfiles::TRegistro240::HeaderArquivo, bankfiles::TDado240::CnpjCpfCedente));
}

QString TFscBancoClass::DefineNumeroDocumentoRetorno240(const QString &linha) const
{
    // Uses the bank's own document width; when that is 0, campo240 falls back to the standard
    // width.
    return campo240(linha, bankfiles::TRegistro240::SegmentoT, bankfiles::TDado240::NumeroDocumento,
                    fpTamanhoNumeroDocumento);
}

void TFscBancoClass::DefineRejeicaoComplementoRetorno(const QString &linha, TFscTitulo &titulo)
{
    const bankfiles::TCampoFixo c = Cnab240() ? bankfiles::Campo240(bankfiles::TRegistro240::SegmentoT,
                                                                    bankfiles::TDado240::MotivosOcorrencia)
                                              : bankfiles::Campo400(bankfiles::TRegistro400::DetalheRetorno,
                                                                    bankfiles::TDado400::MotivosRejeicao);
    const QString codigos = linha.mid(c.Posicao - 1, c.Tamanho);
    // The field is a run of two-character codes. Blank pairs and "00" are fillers and are skipped:
    // "0300  12" adds "03" and "12". The bound leaves out a single trailing character when the
    // line was cut short.
    for (int i = 0; i + 2 <= codigos.size(); i += 2) {
        const QString codigo = codigos.mid(i, 2);
        // Codes are appended and the list is not cleared here, so reading a second line into the
        // same title adds to those already present.
        if (!codigo.trimmed().isEmpty() && codigo != QStringLiteral("00"))
            titulo.MotivoRejeicaoComando.append(codigo);
    }
}

void TFscBancoClass::DefineCanalLiquidacaoRetorno240(const QString &, TFscTitulo &) {}

QString TFscBancoClass::DefineTipoInscricao() const
{
    // Only a natural person gives "1"; the other values of the type count as a company.
    return Cedente().TipoInscricao == TFscPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString TFscBancoClass::DefineResponsavelEmissao() const
{
    switch (Cedente().ResponEmissao) {
    case TFscResponEmissao::tbBancoEmite:
        return QStringLiteral("1");
    case TFscResponEmissao::tbBancoReemite:
        return QStringLiteral("4");
    case TFscResponEmissao::tbBancoNaoReemite:
        return QStringLiteral("5");
    // The remaining value of the enumeration, and any added later, is sent as "2".
    default:
        return QStringLiteral("2");
    }
}

QString TFscBancoClass::DefineCampoConvenio(int tamanho) const
{
    return AjustaNumero(Cedente().Convenio, tamanho);
}

QString TFscBancoClass::DefineCampoDigitoAgencia() const
{
    return AjustaNumero(Cedente().AgenciaDigito, 1);
}

QString TFscBancoClass::DefineCampoDigitoConta() const
{
    return AjustaNumero(Cedente().ContaDigito, 1);
}

QString TFscBancoClass::DefineCampoDigitoAgenciaConta() const
{
    return AjustaTextoDireita(Cedente().DigitoVerificadorAgenciaConta, 1);
}

QString TFscBancoClass::DefineCodigoCedenteHeader240() const
{
    return QString();
}

QString TFscBancoClass::DefineTipoDocumento() const
{
    // Only the value 2 is passed on; a value that was never set, or one out of range, is sent as
    // "1".
    return Cedente().fTipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

QString TFscBancoClass::DefineAceiteSimNao(const TFscTitulo &titulo) const
{
    return titulo.Aceite == TFscAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N");
}

// This check and the four after it raise EFscBoleto at the first missing value, so the caller gets
// the reason as a message and not as a result to test. They look only for empty text: a value made
// of spaces passes.
void TFscBancoClass::EhObrigatorioAgencia()
{
    if (Cedente().Agencia().isEmpty())
        throw EFscBoleto(QStringLiteral("Agência não informada"));
}

void TFscBancoClass::EhObrigatorioAgenciaDV()
{
    if (Cedente().AgenciaDigito.isEmpty())
        throw EFscBoleto(QStringLiteral("Dígito da agência não informado"));
}

void TFscBancoClass::EhObrigatorioConta()
{
    if (Cedente().Conta().isEmpty())
        throw EFscBoleto(QStringLiteral("Conta não informada"));
}

void TFscBancoClass::EhObrigatorioContaDV()
{
    if (Cedente().ContaDigito.isEmpty())
        throw EFscBoleto(QStringLiteral("Dígito da conta não informado"));
}

void TFscBancoClass::EhObrigatorioNomeBeneficiario()
{
    if (Cedente().Nome.isEmpty())
        throw EFscBoleto(QStringLiteral("Nome do cedente não informado"));
}

QString TFscBancoClass::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    // Both calls must stay in this order. The calculation leaves its result in fpModulo and the
    // formatter reads it from there, so each title overwrites the result of the one before, and
    // one bank object cannot serve two threads at once.
    CalculaPorRegra(fpModulo, fpRegraDigito, MontarCampoCalculoDigito(titulo));
    return FormatarDigitoVerificador();
}

int TFscBancoClass::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &) const
{
    return fpTamanhoMaximoNossoNum;
}

QString TFscBancoClass::TipoDescontoToString(TFscTipoDesconto tipo) const
{
    // The code is the enumerator's position, so reordering TFscTipoDesconto would change what is
    // sent to the bank. A value outside the enumeration gives "0".
    const int ordinal = int(tipo);
    if (ordinal < 0 || ordinal > int(TFscTipoDesconto::tdCancelamentoDesconto))
        return QStringLiteral("0");
    // (one digit, from a constant text: no text made per record)
    static constexpr char16_t digitos[] = u"0123456789";
    // Breaks the build if the enumeration grows past one digit, which the one-character result
    // could not express.
    static_assert(int(TFscTipoDesconto::tdCancelamentoDesconto) < 10);
    return QString::fromRawData(reinterpret_cast<const QChar *>(digitos + ordinal), 1);
}

QString TFscBancoClass::TipoOcorrenciaToDescricao(TFscTipoOcorrencia) const
{
    return QString();
}

TFscTipoOcorrencia TFscBancoClass::CodOcorrenciaToTipo(int) const
{
    // The code is ignored, so this answer says nothing about which occurrence the bank reported.
    // The other occurrence and rejection lookups around it give empty text in the same way.
    return TFscTipoOcorrencia::toRemessaRegistrar;
}

QString TFscBancoClass::TipoOcorrenciaToCod(TFscTipoOcorrencia) const
{
    return QString();
}

QString TFscBancoClass::CodMotivoRejeicaoToDescricao(TFscTipoOcorrencia, int) const
{
    return QString();
}

QString TFscBancoClass::CodMotivoRejeicaoToDescricao(TFscTipoOcorrencia, const QString &) const
{
    return QString();
}

QString TFscBancoClass::CompOcorrenciaOutrosDadosToDescricao(TFscComplementoOcorrenciaOutrosDados) const
{
    return QString();
}

QString TFscBancoClass::CompOcorrenciaOutrosDadosToCodigo(TFscComplementoOcorrenciaOutrosDados) const
{
    return QString();
}

TFscTipoOcorrencia TFscBancoClass::CodOcorrenciaToTipoRemessa(int) const
{
    return TFscTipoOcorrencia::toRemessaRegistrar;
}

QString TFscBancoClass::TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia tipo) const
{
    bool achado = false;
    const QString codigo = CodigoRemessaDaTabela(tipo, &achado);
    // A type missing from the table is sent as "01". A type that is present with an empty code
    // keeps that empty code, which is why the flag is tested and not the text.
    return achado ? codigo : QStringLiteral("01");
}

QString TFscBancoClass::MontarCodigoBarras(const TFscTitulo &titulo) const
{
    const QString campoLivre = DefineCampoLivreCodigoBarras(titulo);
    // Checked before composing because CodigoBarrasBoleto takes its parts as given. Comparing the
    // text with its own digits also refuses 25 characters that include a letter or a space.
    if (campoLivre.size() != 25 || shared::ApenasNumeros(campoLivre) != campoLivre)
        throw EFscBoleto(QStringLiteral("O campo livre do código de barras do banco %1 deve ter 25 dígitos "
                                        "(tem %2 caracteres).")
                             .arg(AjustaNumero(QString::number(fpNumero), 3))
                             .arg(campoLivre.size()));
    // The bank takes 3 places and the value 10, which with the factor, the currency, the general
    // digit and the 25 of the free field make up the 44 characters.
    return CodigoBarrasBoleto(AjustaNumero(QString::number(fpNumero), 3),
                              CalcularFatorVencimento(titulo.Vencimento()),
                              ValorEmCentavos(titulo.ValorDocumento(), 10), campoLivre);
}

QString TFscBancoClass::MontarCampoNossoNumero(const TFscTitulo &titulo) const
{
    return titulo.NossoNumero();
}

QString TFscBancoClass::MontarLinhaDigitavel(const QString &codigoBarras, const TFscTitulo &) const
{
    // The length is not tested here; a code from MontarCodigoBarras has already had its free field
    // checked.
    return LinhaDigitavelBoleto(codigoBarras);
}

QString TFscBancoClass::MontarCampoCodigoCedente(const TFscTitulo &) const
{
    const TFscCedente &c = Cedente();
    // Agency "1234", digit "5", account "67890" and digit "1" print as "1234-5/67890-1". The
    // separators stay even when a digit is empty.
    return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

QString TFscBancoClass::MontarCampoCarteira(const TFscTitulo &titulo) const
{
    return titulo.Carteira();
}

// Adds no line and raises nothing, unlike the 240 counterpart below, which stops the remittance
// with an exception.
void TFscBancoClass::GerarRegistroTransacao400(TFscTitulo &, QStringList &) {}

QString TFscBancoClass::GerarRegistroTransacao240(TFscTitulo &)
{
    throw EFscBoleto(QStringLiteral("CNAB 240 não implementado para esse Banco!"));
}

// The return readers accept the lines and leave the titles untouched, so a caller cannot tell from
// them that nothing was read.
void TFscBancoClass::LerRetorno400(const QStringList &) {}

void TFscBancoClass::LerRetorno240(const QStringList &) {}

void TFscBancoClass::LerRetorno400Transacao4(TFscTitulo &, const QString &) {}

double TFscBancoClass::CalcularPadraoJuros(const TFscTitulo &titulo) const
{
    return titulo.ValorMoraJuros;
}

double TFscBancoClass::CalcularPadraoMulta(const TFscTitulo &titulo) const
{
    return titulo.PercentualMulta;
}

// Tells whether a return file belongs to this beneficiary: agency, account and document must all
// match. The last argument plays no part in the result.
bool TFscBancoClass::ValidarDadosRetorno(const QString &AAgencia, const QString &AContaCedente,
                                         const QString &ACNPJCPF, bool) const
{
    const TFscCedente &c = Cedente();
    auto iguais = [](const QString &a, const QString &b) {
        // Files pad numbers with zeros and people type punctuation, so both sides are reduced to
        // digits without leading zeros: "00123-4" equals "1234". Two values with no digits at all
        // also count as equal.
        return shared::TiraZerosEsquerda(shared::ApenasNumeros(a)) ==
               shared::TiraZerosEsquerda(shared::ApenasNumeros(b));
    };
    return iguais(AAgencia, c.Agencia()) && iguais(AContaCedente, c.Conta()) && iguais(ACNPJCPF, c.CNPJCPF());
}

} // namespace tavil::backoffice::boleto
