/*
 * Reads and writes TEF text files made of "key = value" lines in code page 1252, and converts
 * their values to and from numbers, money, dates and times. The file class keeps raw lines in a
 * map by key and parses one only when it is asked for, into a single line object shared by its
 * readers. The answer class clears itself, loads a file and then fills its properties from the
 * lines. Amounts that cannot be held and counts over the limit do not stop the reading; they end
 * up as a refusal text that the caller must look at.
 */
#include "shared/payments/tef/tef_arquivo.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/core/cp1252.h"
#include "platform/core/valor_recebido.h"

namespace tavil::shared::tef {

namespace {

const QString kSeparador = QStringLiteral(" = ");

// The key of a raw line: the text before " = ", or the whole line.
QString chaveDaLinha(const QString &linha)
{
    // The added blank lets a line whose final blank was lost still match: "010-000 =" gives the
    // key "010-000".
    const int p = (linha + QLatin1Char(' ')).indexOf(kSeparador);
    return p < 0 ? linha : linha.left(p);
}

// Drops separators, so "01/02/2024" becomes "01022024". Digits of other scripts are dropped too,
// since isDigit alone would accept them.
QString SoDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// A piece beyond the end of the text is empty, and toInt then sets `ok` to false; callers rely on
// this instead of checking lengths.
int Numero(const QString &texto, int inicio, int tamanho, bool *ok)
{
    return texto.mid(inicio, tamanho).toInt(ok);
}

// An impossible day such as 31/02 gives the zero date, which is also the answer for an empty
// field.
TDateTime MontaData(int dia, int mes, int ano)
{
    const QDate d(ano, mes, dia);
    return d.isValid() ? TDateTime::fromDate(d) : TDateTime();
}

} // namespace

EFscTEFErro::EFscTEFErro(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

// Halves go away from zero on both sides: 0.125 becomes 0.13 and -0.125 becomes -0.13.
Currency ArredondaTEF(Currency valor)
{
    return valor.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

// Each part is padded to at least three digits: 10 and 0 give "010-000". The lookups compare this
// text exactly, so keys must be built here.
QString MontaChaveLinhaTEF(int identificacao, int sequencia)
{
    return QStringLiteral("%1-%2")
        .arg(identificacao, 3, 10, QLatin1Char('0'))
        .arg(sequencia, 3, 10, QLatin1Char('0'));
}

// ---- value holder ----

int TFscTEFInformacao::AsInteger() const
{
    bool ok = false;
    const int v = m_valor.trimmed().toInt(&ok);
    // Text that is empty, not a number or too large reads as 0, the same as a true zero.
    return ok ? v : 0;
}

void TFscTEFInformacao::SetAsInteger(int valor)
{
    // Zero is kept as empty text. It reads back as 0, and GravaInformacao writes no line for it.
    m_valor = valor == 0 ? QString() : QString::number(valor);
}

qint64 TFscTEFInformacao::AsInt64() const
{
    bool ok = false;
    const qint64 v = m_valor.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

namespace {

// 10^(4 - places): one unit of the file's last place in ten-thousandths.
std::int64_t UnidadeDaCasa(int decimais)
{
    // Two places give 100, none gives 10000 and four give 1; settings outside 0 to 4 are clamped.
    std::int64_t u = 1;
    for (int i = std::clamp(decimais, 0, 4); i < 4; ++i)
        u *= 10;
    return u;
}

} // namespace

Currency TFscTEFInformacao::AsValor(const QString &origem) const
{
    // Separators are dropped, not interpreted: with two places "1.234,56" and "123456" both mean
    // 1234.56. The text must therefore carry all its places, as "12,5" reads as 1.25.
    QString t = m_valor.trimmed();
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    // One leading sign is taken off. A second one fails the digit test below, and a sign with no
    // digits is refused.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // digits only, read exactly as a count of the last place; beyond what money holds is refused
    if (t.isEmpty() || t.size() > 18)
        throw platform::EValorForaDoIntervalo(origem);
    // Eighteen digits always fit in 64 bits, so this sum cannot overflow. Only the scaling after
    // it needs the check: 123456 hundredths become 12345600 ten-thousandths.
    std::int64_t casas = 0;
    for (const QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128))
            throw platform::EValorForaDoIntervalo(origem);
        casas = casas * 10 + (c.unicode() - u'0');
    }
    std::int64_t bruto = 0;
    if (__builtin_mul_overflow(casas, UnidadeDaCasa(DecimaisValor), &bruto))
        throw platform::EValorForaDoIntervalo(origem);
    return Currency::fromRaw(negativo ? -bruto : bruto);
}

void TFscTEFInformacao::SetAsValor(Currency valor)
{
    const std::int64_t unidade = UnidadeDaCasa(DecimaisValor);
    // Rounding to the file's places first makes the division exact. With two places 12.345 becomes
    // 12.35, raw 123500, and is written "1235"; 0.05 is padded to "005". Zero is written as empty
    // text.
    const qint64 inteiro =
        valor.rounded(std::clamp(DecimaisValor, 0, 4), platform::RoundingMode::HalfAwayFromZero).raw() /
        unidade;
    m_valor = inteiro == 0 ? QString() : QStringLiteral("%1").arg(inteiro, 3, 10, QLatin1Char('0'));
}

TDateTime TFscTEFInformacao::AsDate() const
{
    const QString d = SoDigitos(m_valor);
    bool ok1 = false, ok2 = false, ok3 = false;
    // Six digits are ddMMyy in the current century, eight are ddMMyyyy: "010224" and "01022024"
    // both give 1 February 2024 in this century. Another length gives the zero date.
    if (d.size() == 6) {
        const int seculo = (QDate::currentDate().year() / 100) * 100;
        const int dia = Numero(d, 0, 2, &ok1), mes = Numero(d, 2, 2, &ok2), ano = Numero(d, 4, 2, &ok3);
        return ok1 && ok2 && ok3 ? MontaData(dia, mes, seculo + ano) : TDateTime();
    }
    if (d.size() == 8) {
        const int dia = Numero(d, 0, 2, &ok1), mes = Numero(d, 2, 2, &ok2), ano = Numero(d, 4, 4, &ok3);
        return ok1 && ok2 && ok3 ? MontaData(dia, mes, ano) : TDateTime();
    }
    return TDateTime();
}

void TFscTEFInformacao::SetAsDate(TDateTime valor)
{
    m_valor = valor.isZero() ? QString() : valor.date().toString(QStringLiteral("ddMMyyyy"));
}

TDateTime TFscTEFInformacao::AsTime() const
{
    const QString d = SoDigitos(m_valor);
    bool ok1 = false, ok2 = false, ok3 = false;
    // The pieces are read before the length is tested; a short text only leaves an `ok` false.
    // "143005" gives 14:30:05, and digits after the sixth are ignored.
    const QTime t(Numero(d, 0, 2, &ok1), Numero(d, 2, 2, &ok2), Numero(d, 4, 2, &ok3));
    return d.size() >= 6 && ok1 && ok2 && ok3 && t.isValid() ? TDateTime::fromTime(t) : TDateTime();
}

void TFscTEFInformacao::SetAsTime(TDateTime valor)
{
    m_valor = valor.time().toString(QStringLiteral("HHmmss"));
}

TDateTime TFscTEFInformacao::AsTimeStampSQL() const
{
    // The text is ddMMHHmmss with no year, so the current one is used: "2512143005" is 25 December
    // of this year at 14:30:05. With fewer than ten digits, or an invalid date or time, the result
    // is zero.
    const QString d = SoDigitos(m_valor);
    if (d.size() < 10)
        return TDateTime();
    bool ok[5] = {};
    const int dia = Numero(d, 0, 2, &ok[0]), mes = Numero(d, 2, 2, &ok[1]);
    const int h = Numero(d, 4, 2, &ok[2]), m = Numero(d, 6, 2, &ok[3]), s = Numero(d, 8, 2, &ok[4]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return TDateTime();
    const QDate data(QDate::currentDate().year(), mes, dia);
    const QTime hora(h, m, s);
    if (!data.isValid() || !hora.isValid())
        return TDateTime();
    return TDateTime::fromDateTime(data, hora);
}

// ---- line ----

void TFscTEFLinha::SetLinha(const QString &linha)
{
    // The object is reused from line to line, so all fields are reset first. A line without a
    // separator then keeps its raw text but has ids 0 and an empty value.
    m_linha = linha;
    Identificacao = 0;
    Sequencia = 0;
    Informacao.SetAsString(QString());
    const int p = (linha + QLatin1Char(' ')).indexOf(kSeparador);
    if (p < 0)
        return;
    const QString chave = linha.left(p);
    Informacao.SetAsString(linha.mid(p + kSeparador.size()));
    // "030-002 = X" gives Identificacao 30 and Sequencia 2. Without a dash the whole key is the
    // identification and the sequence stays 0; a part that is not a number counts as 0.
    const int traco = chave.indexOf(QLatin1Char('-'));
    const QString campo = traco >= 0 && traco < 4 ? chave.left(3) : (traco >= 0 ? chave.left(traco) : chave);
    bool ok = false;
    const int id = campo.trimmed().toInt(&ok);
    Identificacao = ok ? id : 0;
    if (traco >= 0) {
        const int seq = chave.mid(traco + 1, 3).trimmed().toInt(&ok);
        Sequencia = ok ? qint16(seq) : 0;
    }
}

QString TFscTEFLinha::Linha() const
{
    // Raw text wins: once SetLinha received a line, it comes back exactly as read, even if the
    // fields were changed later. The text is built from the fields only when there is no raw line.
    if (!m_linha.isEmpty())
        return m_linha;
    if (Identificacao != 0)
        return MontaChaveLinhaTEF(Identificacao, Sequencia) + kSeparador + Informacao.AsString();
    return QString();
}

QString TFscTEFLinha::Chave() const
{
    // Uses the same precedence as Linha(), so key and text describe the same line.
    if (!m_linha.isEmpty()) {
        const int p = (m_linha + QLatin1Char(' ')).indexOf(kSeparador);
        return p < 0 ? m_linha : m_linha.left(p);
    }
    return Identificacao != 0 ? MontaChaveLinhaTEF(Identificacao, Sequencia) : QString();
}

// ---- file ----

void TFscTEFArquivo::Insere(const QString &linha)
{
    // There is one line per key, and a repeated key replaces the earlier line. The cached list
    // must be dropped with each change, or Conteudo would return old lines.
    m_linhas[chaveDaLinha(linha)] = linha;
    m_listaValida = false;
}

const QStringList &TFscTEFArquivo::Conteudo() const
{
    // The list is rebuilt only after a change, which keeps reading by index cheap. The returned
    // reference shows the new content after the next rebuild, so copy it to keep the old.
    if (!m_listaValida) {
        m_lista.clear();
        m_lista.reserve(qsizetype(m_linhas.size()));
        for (const auto &[chave, linha] : m_linhas)
            m_lista << linha;
        m_listaValida = true;
    }
    return m_lista;
}

void TFscTEFArquivo::AdicionaLinhas(const QStringList &linhas)
{
    for (const QString &l : linhas)
        Insere(l);
}

void TFscTEFArquivo::LeArquivo(const QString &nomeArquivo)
{
    // Cleared before opening, so a failed read leaves no lines of the previous file.
    Clear();
    QFile arquivo(nomeArquivo);
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
        throw EFscTEFArquivo(QStringLiteral("Arquivo: %1 não encontrado").arg(nomeArquivo));
    if (arquivo.size() > kTamanhoMaximoArquivoTEF)
        throw EFscTEFArquivoGrande(
            QStringLiteral("Arquivo do TEF recusado: %1 tem %2 bytes, mais do que uma resposta tem (até %3).")
                .arg(nomeArquivo)
                .arg(arquivo.size())
                .arg(kTamanhoMaximoArquivoTEF));
    // The read has its own bound, so a file that grows after the size test still cannot bring in
    // more than one byte over the limit.
    QString texto = platform::fromCp1252(arquivo.read(kTamanhoMaximoArquivoTEF + 1));
    texto.replace(QChar(0), QLatin1Char(' '));
    // CRLF, CR and LF all end a line. Empty lines are skipped, so the last line break adds
    // nothing.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (!l.isEmpty())
            Insere(l);
}

QString TFscTEFArquivo::Texto() const
{
    QString texto;
    for (const QString &l : Conteudo())
        texto += l + QLatin1String("\r\n");
    return texto;
}

void TFscTEFArquivo::GravarArquivo(const QString &nomeArquivo, bool doFlushToDisk, bool somenteDono) const
{
    QFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFscTEFArquivo(QStringLiteral("Erro ao gravar o arquivo:\r\n%1").arg(nomeArquivo));
    // The permissions are narrowed before the content is written, so the new data is never in the
    // file under wider ones.
    if (somenteDono)
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = platform::toCp1252(Texto());
    // Flushing here brings out errors such as a full disk, which a buffered write can hide. It
    // must also come before fsync, which covers only what has left the program's buffer.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw EFscTEFArquivo(QStringLiteral("Erro ao gravar o arquivo:\r\n%1").arg(nomeArquivo));
    if (doFlushToDisk)
        ::fsync(arquivo.handle());
}

void TFscTEFArquivo::GravaInformacao(const QString &chave, const QString &informacao)
{
    // The old line goes first, so an empty value removes the key: writing "" to 899, 1 leaves no
    // "899-001" line.
    if (m_linhas.erase(chave) > 0)
        m_listaValida = false;
    if (!informacao.isEmpty())
        Insere(chave + kSeparador + informacao);
}

void TFscTEFArquivo::GravaInformacao(int identificacao, int sequencia, const QString &informacao)
{
    GravaInformacao(MontaChaveLinhaTEF(identificacao, sequencia), informacao);
}

void TFscTEFArquivo::GravaInformacao(int identificacao, int sequencia, const TFscTEFInformacao &informacao)
{
    GravaInformacao(MontaChaveLinhaTEF(identificacao, sequencia), informacao.AsString());
}

int TFscTEFArquivo::AchaLinha(int identificacao, int sequencia) const
{
    const auto i = m_linhas.find(MontaChaveLinhaTEF(identificacao, sequencia));
    // The position fits Linha(indice), since Conteudo lists the map in the same order. Adding or
    // removing a line can shift it.
    return i == m_linhas.end() ? -1 : int(std::distance(m_linhas.begin(), i));
}

bool TFscTEFArquivo::TemLinha(int identificacao, int sequencia) const
{
    return m_linhas.count(MontaChaveLinhaTEF(identificacao, sequencia)) > 0;
}

// The reference points to the one shared line object. The next LeLinha, LeInformacao or Linha call
// overwrites it, so copy a value before reading another.
const TFscTEFLinha &TFscTEFArquivo::LeLinha(int identificacao, int sequencia) const
{
    const QString chave = MontaChaveLinhaTEF(identificacao, sequencia);
    const auto i = m_linhas.find(chave);
    // A missing key gives a line with the right ids and a single blank as its value, which reads
    // as 0 through AsInteger. Use TemLinha to tell missing from blank.
    m_linha.SetLinha(i != m_linhas.end() ? i->second : chave + QStringLiteral(" =  "));
    return m_linha;
}

const TFscTEFInformacao &TFscTEFArquivo::LeInformacao(int identificacao, int sequencia) const
{
    return LeLinha(identificacao, sequencia).Informacao;
}

const TFscTEFLinha &TFscTEFArquivo::Linha(int indice) const
{
    // The index must be from 0 to one less than the number of lines; at() does not accept others.
    m_linha.SetLinha(Conteudo().at(indice));
    return m_linha;
}

// ---- answer ----

void TFscTEFResp::Clear()
{
    // Assigning a fresh base part resets all the data fields at once. The members outside it have
    // to be cleared by name, as below.
    static_cast<TFscTEFRespDados &>(*this) = TFscTEFRespDados();
    ValorRecusado.clear();
    m_arqBackup.clear();
    m_cnfEnviado = false;
}

void TFscTEFResp::Assign(const TFscTEFResp &origem)
{
    static_cast<TFscTEFRespDados &>(*this) = static_cast<const TFscTEFRespDados &>(origem);
    CorrespBancarios.TotalTitulos = 0;
    CorrespBancarios.TotalTitulosNaoPago = 0;
    m_arqBackup = origem.m_arqBackup;
    m_cnfEnviado = origem.m_cnfEnviado;
    ConteudoToProperty();
}

void TFscTEFResp::LeArquivo(const QString &nomeArquivo)
{
    // A file that cannot be opened is not caught here: the exception reaches the caller with the
    // answer already cleared.
    Clear();
    try {
        Conteudo.LeArquivo(nomeArquivo);
    } catch (const EFscTEFArquivoGrande &e) {
        // Nothing of it is taken: the answer is refused as one whose counts go beyond what it holds.
        Conteudo.Clear();
        Recusa = e.mensagem();
        return;
    }
    ConteudoToProperty();
}

void TFscTEFResp::SetCNFEnviado(bool enviado)
{
    m_cnfEnviado = enviado;
    Conteudo.GravaInformacao(899, 1, enviado ? QStringLiteral("S") : QStringLiteral("N"));
}

void TFscTEFResp::ProcessarTipoInterno(const TFscTEFLinha &linha)
{
    if (linha.Identificacao != 899)
        return;
    const TFscTEFInformacao &v = linha.Informacao;
    switch (linha.Sequencia) {
    case 1:
        // "S" in either case means sent; any other value, even blank, means not sent.
        m_cnfEnviado = v.AsString().trimmed().toUpper() == QLatin1String("S");
        break;
    case 100:
        Header = v.AsString();
        break;
    case 101:
        ID = v.AsInteger();
        break;
    case 102:
        DocumentoVinculado = v.AsString();
        break;
    case 103:
        ValorTotal += ValorDaLinha(linha);
        break;
    case 104:
        Rede = v.AsString();
        break;
    case 500:
        IdPagamento = v.AsInteger();
        break;
    case 501:
        IdRespostaFiscal = v.AsInteger();
        break;
    case 502:
        SerialPOS = v.AsString();
        break;
    case 503:
        Estabelecimento = v.AsString();
        break;
    default:
        break;
    }
}

Currency TFscTEFResp::ValorDaLinha(const TFscTEFLinha &linha)
{
    return ValorDaLinha(linha.Informacao, linha.Chave());
}

Currency TFscTEFResp::ValorDaLinha(const TFscTEFInformacao &informacao, const QString &chave)
{
    try {
        return informacao.AsValor(chave);
    } catch (const platform::EValorForaDoIntervalo &e) {
        // Only the first bad amount is kept for the message. The value counts as zero and the
        // remaining lines are still read; RecusaValorDaLinha later turns the text into a refusal.
        if (ValorRecusado.isEmpty())
            ValorRecusado = QStringLiteral("Resposta do TEF recusada: %1.").arg(QString::fromUtf8(e.what()));
        return Currency();
    }
}

void TFscTEFResp::RecusaParcelasAlemDoMaximo(const QString &linha)
{
    // A count equal to the maximum is accepted.
    if (QtdParcelas <= kMaximoParcelasTEF)
        return;
    Recusa = QStringLiteral("Resposta do TEF recusada: %1 parcelas anunciadas%2; o máximo é %3.")
                 .arg(QtdParcelas)
                 .arg(linha.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(linha))
                 .arg(kMaximoParcelasTEF);
    // Set to zero only after the message has used it, so that later code does not work through the
    // announced count.
    QtdParcelas = 0;
}

void TFscTEFResp::RecusaValorDaLinha()
{
    // An earlier refusal is kept. When no amount was refused, ValorRecusado is empty and the
    // answer stays accepted.
    if (Recusa.isEmpty())
        Recusa = ValorRecusado;
}

Currency TFscTEFRespostas::TotalPago() const
{
    Currency total;
    // The cash handed out is not payment for the sale: 120.00 with a Saque of 20.00 counts as
    // 100.00. Rounding is done once, on the sum.
    for (const auto &r : m_itens)
        total += r->ValorTotal - r->Saque;
    return ArredondaTEF(total);
}

Currency TFscTEFRespostas::TotalDesconto() const
{
    Currency total;
    for (const auto &r : m_itens)
        total += r->Desconto;
    // The sign is turned, so discounts of 5.00 and 3.00 give -8.00.
    return ArredondaTEF(-total);
}

} // namespace tavil::shared::tef
