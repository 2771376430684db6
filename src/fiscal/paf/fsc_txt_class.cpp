/*
 * Formats values into the fields of a text line, collects the lines in memory and appends them to
 * a file as Windows-1252 bytes. A register writer names its register with Registro, joins the
 * results of RFill and LFill and passes the line to Add; WriteBuffer later converts and writes
 * what Conteudo holds. Registro has to come first because the fill errors quote m_registro. A
 * failed Check records a message and lets the work go on, while a negative or too long number
 * throws EFscTXTClassErro. Lines, messages and warnings pile up until LimpaConteudo.
 */
#include "fiscal/paf/fsc_txt_class.h"

#include "platform/core/cp1252.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

#include <QFile>

#include <cstdlib>

namespace tavil::fiscal::paf {

EFscTXTClassErro::EFscTXTClassErro(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

namespace {

// Blanks and control characters off both ends.
QString apara(const QString &texto)
{
    // Text made of blanks alone brings ini up to fim, so the second loop does not run and the
    // result is empty.
    qsizetype ini = 0;
    qsizetype fim = texto.size();
    while (ini < fim && texto.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(ini, fim - ini);
}

} // namespace

// Returns the index of the line in Conteudo, or -1 when nothing was stored. The empty test runs
// before the closing delimiter is added, so an empty line is not kept as a lone delimiter.
int TFscTXTClass::Add(const QString &AString, bool AddDelimiter)
{
    QString linha = TrimString ? apara(AString) : AString;
    if (linha.isEmpty())
        return -1;
    if (AddDelimiter)
        linha += Delimitador;
    Conteudo.append(linha);
    return int(Conteudo.size() - 1);
}

// Opens for append, so earlier content of the file stays and writers can follow one another in it.
// Conteudo is not emptied here: a second call without LimpaConteudo writes the same lines again.
void TFscTXTClass::WriteBuffer()
{
    if (m_nomeArquivo.isEmpty())
        throw EFscTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    QFile arquivo(m_nomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EFscTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                   .arg(m_nomeArquivo, arquivo.errorString()));
    QByteArray bytes;
    for (const QString &linha : std::as_const(Conteudo)) {
        bytes += platform::toCp1252(AjustaParaCp1252(linha, &Avisos));
        bytes += "\r\n";
    }
    // QFile buffers its writes, so a full disk may show only at the flush; both results are
    // tested.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw EFscTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                   .arg(m_nomeArquivo, arquivo.errorString()));
}

void TFscTXTClass::LimpaConteudo()
{
    Conteudo.clear();
    Mensagens.clear();
    Avisos.clear();
}

void TFscTXTClass::Check(bool Condicao, const QString &Msg)
{
    if (Condicao)
        return;
    Mensagens.append(Msg);
    if (OnError)
        OnError(Msg);
}

// Values fill the "%s" marks from left to right. Surplus values are dropped and surplus marks stay
// in the message.
void TFscTXTClass::Check(bool Condicao, const QString &Msg, const QStringList &Fmt)
{
    if (Condicao)
        return;
    QString texto = Msg;
    for (const QString &v : Fmt) {
        const qsizetype p = texto.indexOf(QStringLiteral("%s"));
        if (p < 0)
            break;
        texto.replace(p, 2, v);
    }
    Check(false, texto);
}

// Left-aligns text: longer values lose their end without an error, shorter ones are filled on the
// right. A Size of 0 or less leaves the length alone.
QString TFscTXTClass::RFill(const QString &Value, int Size, QChar Caracter) const
{
    QString s = TrimString ? apara(Value) : Value;
    if (Size > 0) {
        if (s.size() > Size)
            s.truncate(Size);
        else
            s = s.leftJustified(Size, Caracter);
    }
    if (Caracter == u'?')
        s.replace(u' ', u'?');
    return Delimitador + s;
}

// Right-aligns text, with zeros by default, so an empty value in 3 columns gives "000". With Nulo
// an empty value gives the delimiter alone, without any columns. Text that is too long is cut at
// its end, which is why the numeric overloads check the length before they come here.
QString TFscTXTClass::LFill(const QString &Value, int Size, bool Nulo, QChar Caracter) const
{
    if (Nulo && Value.isEmpty())
        return Delimitador;
    QString s = TrimString ? apara(Value) : Value;
    if (Size > 0) {
        if (s.size() > Size)
            s.truncate(Size);
        else
            s = s.rightJustified(Size, Caracter);
    }
    return Delimitador + s;
}

void TFscTXTClass::naoCabe(const char *campo, const QString &valor, int size) const
{
    throw EFscTXTClassErro(QStringLiteral("Registro %1, campo %2: o valor %3 não cabe em %4 posições.")
                               .arg(m_registro, QString::fromLatin1(campo), valor)
                               .arg(size));
}

// Writes the amount without a decimal separator, rounded half to even: 12.345 with Size 8 and
// Decimal 2 becomes 12.34 and then "00001234". A number that is too long throws, since cutting
// digits would change the value.
QString TFscTXTClass::LFill(Currency Value, int Size, int Decimal, const char *campo, bool Nulo,
                            QChar Caracter) const
{
    if (Nulo && Value.raw() == 0)
        return Delimitador;
    if (Value.raw() < 0)
        throw EFscTXTClassErro(QStringLiteral("Registro %1, campo %2: o valor negativo %3 não é aceito.")
                                   .arg(m_registro, QString::fromLatin1(campo), TextoDecimal(Value)));
    const int d = std::clamp(Decimal, 0, 4);
    const std::int64_t arredondado = Value.rounded(d, platform::RoundingMode::HalfEven).raw();
    // raw() counts ten-thousandths, so the divisor drops the decimals not wanted: with d = 2 it is
    // 100, and 123400 becomes 1234.
    std::int64_t divisor = 1;
    for (int i = d; i < 4; ++i)
        divisor *= 10;
    QString digitos = QString::number(arredondado / divisor);
    // Keeps a digit before the decimals for values below 1: 0.05 with two decimals is "005". It
    // matters when Size gives no padding.
    if (d > 0)
        digitos = digitos.rightJustified(d + 1, u'0');
    if (Size > 0 && digitos.size() > Size)
        naoCabe(campo, TextoDecimal(Value), Size);
    return LFill(digitos, Size, false, Caracter);
}

QString TFscTXTClass::LFill(qint64 Value, int Size, const char *campo, bool Nulo, QChar Caracter) const
{
    if (Nulo && Value == 0)
        return Delimitador;
    if (Value < 0)
        throw EFscTXTClassErro(QStringLiteral("Registro %1, campo %2: o valor negativo %3 não é aceito.")
                                   .arg(m_registro, QString::fromLatin1(campo))
                                   .arg(Value));
    const QString digitos = QString::number(Value);
    if (Size > 0 && digitos.size() > Size)
        naoCabe(campo, digitos, Size);
    return LFill(digitos, Size, false, Caracter);
}

// Masks use "mm" for the month and "nn" for the minutes, unlike Qt, so the mask is translated
// piece by piece instead of going to toString. Characters outside the known groups are copied as
// they are.
QString TFscTXTClass::LFill(TDateTime Value, const QString &Mask, bool Nulo) const
{
    const int largura = int(Mask.size());
    Q_UNUSED(Nulo);
    if (Value.isZero())
        return Delimitador + QString(largura, u' ');
    const QDateTime dt = Value.toDateTime();
    QString m;
    for (qsizetype i = 0; i < Mask.size();) {
        const QString par = Mask.mid(i, 2);
        if (Mask.mid(i, 4) == QLatin1String("yyyy")) {
            m += dt.date().toString(QStringLiteral("yyyy"));
            i += 4;
        } else if (par == QLatin1String("mm")) {
            m += dt.date().toString(QStringLiteral("MM"));
            i += 2;
        } else if (par == QLatin1String("dd")) {
            m += dt.date().toString(QStringLiteral("dd"));
            i += 2;
        } else if (par == QLatin1String("hh")) {
            m += dt.time().toString(QStringLiteral("HH"));
            i += 2;
        } else if (par == QLatin1String("nn")) {
            m += dt.time().toString(QStringLiteral("mm"));
            i += 2;
        } else if (par == QLatin1String("ss")) {
            m += dt.time().toString(QStringLiteral("ss"));
            i += 2;
        } else {
            m += Mask.at(i);
            ++i;
        }
    }
    return Delimitador + m;
}

// Blank text is accepted, so a writer that needs a CNPJ has to test for its presence separately,
// as WriteRegistroP2 does.
bool TFscTXTClass::CnpjAceito(const QString &cnpj)
{
    const QString digitos = shared::ApenasNumeros(cnpj);
    if (apara(cnpj).isEmpty())
        return true;
    return digitos.size() == 14 && shared::ValidaCnpjCpf(digitos);
}

QString TextoDecimal(Currency v)
{
    const std::int64_t raw = v.raw();
    // Negating as unsigned keeps the most negative raw value from overflowing.
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString s = QString::number(a / 10000);
    // The fraction is padded to four digits before its zeros are cut: raw 500 gives "0500", then
    // "05", and the text "0,05".
    QString frac = QString::number(a % 10000).rightJustified(4, u'0');
    while (frac.endsWith(u'0'))
        frac.chop(1);
    if (!frac.isEmpty())
        s += u',' + frac;
    return raw < 0 ? u'-' + s : s;
}

// Gives one character for each UTF-16 unit, so the length of the text does not change.
QString SemAcentosAscii(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() >= 32 && c.unicode() < 127) {
            saida += c;
            continue;
        }
        // Letters with a stroke have no decomposition: their plain letters are named here.
        static const QString comTraco = QStringLiteral("ŁłØøĐđıĦħŦŧ");
        // Matches comTraco position by position; a letter added to one string needs its partner at
        // the same place in the other.
        static const QString semTraco = QStringLiteral("LlOoDdiHhTt");
        const qsizetype t = comTraco.indexOf(c);
        const QString base =
            t >= 0 ? QString(semTraco.at(t)) : QString(c).normalized(QString::NormalizationForm_D);
        // Decomposition puts the base letter first, so "ç" yields "c". The isLetter test turns
        // signs into blanks, such as "≠", which decomposes to "=" and a stroke.
        const QChar b = base.isEmpty() ? QChar() : base.at(0);
        saida += (b.unicode() >= 32 && b.unicode() < 127 && b.isLetter()) ? b : QChar(u' ');
    }
    return saida;
}

QString AjustaParaCp1252(const QString &texto, QStringList *trocados)
{
    if (platform::fitsCp1252(texto))
        return texto;
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        QString um(c);
        // Keeps a surrogate pair together, so a character such as an emoji gives one blank and one
        // warning instead of two.
        if (c.isHighSurrogate() && i + 1 < texto.size()) {
            um += texto.at(i + 1);
            ++i;
        }
        if (platform::fitsCp1252(um)) {
            saida += um;
            continue;
        }
        const QString troca = SemAcentosAscii(um.left(1)).left(1);
        saida += troca;
        if (trocados)
            trocados->append(QStringLiteral("O caractere \"%1\" não existe no código de página do arquivo e "
                                            "foi gravado como \"%2\".")
                                 .arg(um, troca));
    }
    return saida;
}

} // namespace tavil::fiscal::paf
