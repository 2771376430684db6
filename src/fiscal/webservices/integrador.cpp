/*
 * Talks to the Integrador by exchanging XML files in two folders. TFscIntegrador collects a method
 * name and parameters, draws a session number and builds the command; TComandoIntegrador writes it
 * to the input folder and polls the output folder until an answer with that session number appears
 * or time runs out. The answer is then reduced to its result text, which Enviar splits at the bars
 * into Respostas. The folders must be set before Enviar, and Clear separates one command from the
 * next. Both classes log through TFscIntegrador::DoLog.
 */
#include "fiscal/webservices/integrador.h"

#include <chrono>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <libxml/tree.h>

#include "fiscal/webservices/vfpe.h"
#include "platform/core/sleeper.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

using std::chrono::milliseconds;

QString comBarra(const QString &pasta)
{
    // An empty folder stays empty instead of becoming "/", which would point at the root of the
    // file system.
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')))
        return pasta;
    return pasta + QLatin1Char('/');
}

bool mesmoNome(const xmlNode *n, const char *nome)
{
    // Ignoring case lets one search find both "Valor" and "valor". Text and comment nodes never
    // match.
    return n->type == XML_ELEMENT_NODE && QString::fromUtf8(reinterpret_cast<const char *>(n->name))
                                                  .compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

const xmlNode *procura(const xmlNode *n, const char *nome)
{
    // Searches depth first in document order: a node, then its descendants, then its next
    // siblings. The first match wins, however deep it lies.
    for (; n; n = n->next) {
        if (mesmoNome(n, nome))
            return n;
        if (const xmlNode *achado = procura(n->children, nome))
            return achado;
    }
    return nullptr;
}

const xmlNode *filho(const xmlNode *pai, const char *nome)
{
    // Looks at direct children only and accepts a null parent, so look-ups can be chained without
    // checking each step.
    for (const xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (mesmoNome(c, nome))
            return c;
    }
    return nullptr;
}

QString texto(const xmlNode *n)
{
    if (!n)
        return {};
    // libxml2 returns a newly allocated copy holding the text of the node and its descendants; it
    // has to be released with xmlFree.
    xmlChar *t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return r;
}

QString escapa(const QString &valor)
{
    // A value that already brings a CDATA section goes in as it is; escaping it would turn the
    // section into plain text.
    if (valor.contains(QLatin1String("<![CDATA[")))
        return valor;
    return valor.toHtmlEscaped();
}

// The command number an answer carries (-1 when it carries none).
int identificadorDe(const QByteArray &conteudo)
{
    const platform::XmlDocPtr doc = platform::LeXmlDeFora(conteudo);
    const xmlNode *id = doc ? procura(xmlDocGetRootElement(doc.get()), "Identificador") : nullptr;
    const xmlNode *valor = filho(id, "Valor");
    bool ok = false;
    const int n = texto(valor).toInt(&ok);
    // Unreadable XML, a missing element and a value that is not a number all end here as -1.
    return ok ? n : -1;
}

bool gravaSoDoDono(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Permissions are narrowed before the content is written, so the data is not in the file while
    // others may still read it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(conteudo) == conteudo.size();
}

} // namespace

// ---- answer header

void TIntegradorResposta::Clear()
{
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TIntegradorResposta::LerResposta(const QString &xml)
{
    // Cleared first, so an answer without an Integrador element leaves empty fields rather than
    // those of the previous answer.
    Clear();
    const platform::XmlDocPtr doc = platform::LeXmlDeFora(xml.toUtf8());
    const xmlNode *integrador = doc ? procura(xmlDocGetRootElement(doc.get()), "Integrador") : nullptr;
    if (!integrador)
        return;
    if (const xmlNode *id = filho(integrador, "Identificador"))
        Identificador = texto(filho(id, "valor")).toInt();
    if (const xmlNode *resposta = filho(integrador, "IntegradorResposta")) {
        Codigo = texto(filho(resposta, "Codigo"));
        Valor = texto(filho(resposta, "Valor"));
    }
}

// ---- exchange

TComandoIntegrador::TComandoIntegrador(TFscIntegrador &owner) : m_owner(owner) {}

void TComandoIntegrador::SetPastaInput(const QString &pasta)
{
    m_pastaInput = comBarra(pasta);
}

void TComandoIntegrador::SetPastaOutput(const QString &pasta)
{
    m_pastaOutput = comBarra(pasta);
}

void TComandoIntegrador::falha(const QString &mensagem)
{
    m_owner.DoLog(QStringLiteral("EComandoIntegradorException: ") + mensagem);
    // Never returns, which is why the callers do not leave the method themselves after calling it.
    throw EComandoIntegradorException(mensagem);
}

void TComandoIntegrador::Clear()
{
    Erro.clear();
    Resposta.clear();
    ErroTimeout = false;
    IntegradorResposta.Clear();
}

void TComandoIntegrador::copiaBackup(const QString &nome, const QString &conteudo)
{
    // A blank backup folder turns the copies off. Failures are ignored here, so a full disk or a
    // missing right does not stop the command.
    if (PastaBackup.trimmed().isEmpty())
        return;
    const QString pasta = comBarra(PastaBackup.trimmed()) + Relogio().toString(QStringLiteral("yyyyMMdd"));
    if (!QDir().mkpath(pasta))
        return;
    QFile::setPermissions(PastaBackup.trimmed(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // completeBaseName drops the last extension, so both "x.tmp" and "x.xml" are kept as "x.xml"
    // in the folder of the day.
    gravaSoDoDono(pasta + QLatin1Char('/') + QFileInfo(nome).completeBaseName() + QStringLiteral(".xml"),
                  conteudo.toUtf8());
}

QString TComandoIntegrador::criaArquivo(const QString &nome, const QString &conteudo)
{
    // The command is written under .tmp and renamed once complete, so a program watching for .xml
    // files does not pick up half a command.
    const QString temporario = nome + QStringLiteral(".tmp");
    m_owner.DoLog(QStringLiteral("Criando arquivo: ") + temporario);
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo.toUtf8()) < 0)
        falha(QStringLiteral("Erro ao criar o arquivo: ") + temporario);
    f.close();
    if (!QFileInfo::exists(temporario))
        falha(QStringLiteral("Erro ao criar o arquivo: ") + temporario);
    copiaBackup(temporario, conteudo);
    const QString final = nome + QStringLiteral(".xml");
    m_owner.DoLog(QStringLiteral("Renomeando arquivo: ") + temporario + QStringLiteral(" para: ") + final);
    // QFile::rename does not overwrite, so a file left under the final name has to go first.
    QFile::remove(final);
    if (!QFile::rename(temporario, final))
        falha(QStringLiteral("Erro ao renomear o arquivo: ") + temporario + QStringLiteral(" para: ") +
              final);
    return final;
}

QString TComandoIntegrador::aguardaResposta(int numeroSessao)
{
    m_owner.DoLog(Relogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                  QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(numeroSessao));
    // Makes one pass over the output folder and does not wait for an answer to arrive; the
    // repeating is done by EnviaComando. Files that appear after this listing are seen in the next
    // pass.
    const QStringList arquivos =
        QDir(m_pastaOutput).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Gives a file that has only just been listed a moment to be finished before it is read.
    platform::sleepFor(milliseconds(50));
    for (const QString &nome : arquivos) {
        const QString caminho = m_pastaOutput + nome;
        QByteArray conteudo;
        // A file that exists but cannot be opened is tried five times with four pauses of 500 ms,
        // so one locked file can delay the pass by about two seconds. A file that has vanished is
        // given up at once.
        for (int tentativa = 1; tentativa <= 5; ++tentativa) {
            QFile f(caminho);
            if (f.open(QIODevice::ReadOnly)) {
                conteudo = f.readAll();
                break;
            }
            if (!QFileInfo::exists(caminho))
                break;
            if (tentativa < 5)
                platform::sleepFor(milliseconds(500));
        }
        // An unreadable file counts as empty and stays where it is.
        if (conteudo.isEmpty() || identificadorDe(conteudo) != numeroSessao)
            continue;
        // Only the answer of this session is removed, so it is not read a second time; answers for
        // other sessions stay for whoever waits for them.
        QFile::remove(caminho);
        return QString::fromUtf8(conteudo).trimmed();
    }
    return {};
}

QString TComandoIntegrador::EnviaComando(int numeroSessao, const QString &nome, const QString &comando,
                                         int timeOutComando)
{
    Clear();
    const QString base = m_pastaInput + nome.toLower() + QLatin1Char('-') + QString::number(numeroSessao);
    QString arquivo = criaArquivo(base, comando);
    // The limit is in seconds and never falls below 25: Enviar passes 0, so Timeout applies, and a
    // Timeout of 10 becomes 25.
    int limite = timeOutComando > 0 ? timeOutComando : Timeout;
    if (limite <= 25)
        limite = 25;
    const QDateTime prazo = Relogio().addSecs(limite);
    QDateTime reenvio = Relogio().addMSecs(5000);
    QString resposta = aguardaResposta(numeroSessao);
    // The deadline is tested only between passes, so a slow pass can run past it, and an answer
    // found in that last pass still counts.
    while (resposta.isEmpty() && Relogio() < prazo) {
        platform::sleepFor(milliseconds(100));
        resposta = aguardaResposta(numeroSessao);
        if (resposta.isEmpty() && Relogio() >= reenvio) {
            reenvio = Relogio().addMSecs(5000);
            // If the command file is still there after five seconds, nobody has taken it. It is
            // replaced by the same command under a name with the time added; the session number
            // inside is unchanged, so an answer to either file is recognised.
            if (QFileInfo::exists(arquivo)) {
                m_owner.DoLog(QStringLiteral("Apagando arquivo não processado: ") + arquivo);
                QFile::remove(arquivo);
                arquivo = criaArquivo(base + QLatin1Char('-') + Relogio().toString(QStringLiteral("HHmmss")),
                                      comando);
            }
        }
    }
    // Whether answered or timed out, a command still waiting is withdrawn so that it is not
    // carried out later.
    if (QFileInfo::exists(arquivo)) {
        m_owner.DoLog(QStringLiteral("Apagando arquivo: ") + arquivo);
        QFile::remove(arquivo);
    }
    if (resposta.isEmpty()) {
        // Set before throwing, so a caller that catches the exception can tell a timeout from
        // other failures.
        ErroTimeout = true;
        m_owner.DoLog(QStringLiteral("EComandoIntegradorException: Sem Resposta do Integrador"));
        throw EComandoIntegradorException(m_owner.TextoSemResposta.isEmpty()
                                              ? QStringLiteral("Sem Resposta do Integrador")
                                              : m_owner.TextoSemResposta);
    }
    copiaBackup(nome + QStringLiteral("-resposta-") + QString::number(numeroSessao) + QStringLiteral(".xml"),
                resposta);
    m_owner.DoLog(QStringLiteral("RespostaIntegrador: ") + MascaraDadosCartao(resposta));
    Resposta = resposta;
    IntegradorResposta.LerResposta(resposta);
    // With code "EE" the caller gets the whole answer, and Erro stays empty.
    if (IntegradorResposta.Codigo == QLatin1String("EE"))
        return resposta;
    QString resultado;
    const platform::XmlDocPtr doc = platform::LeXmlDeFora(resposta.toUtf8());
    const xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // The "retorno" element is preferred and "Resposta" is used only without it. Names are
    // compared whole, so "IntegradorResposta" does not count as "Resposta".
    if (const xmlNode *retorno = procura(raiz, "retorno"))
        resultado = texto(retorno);
    else if (const xmlNode *r = procura(raiz, "Resposta"))
        resultado = texto(r);
    if (const xmlNode *erro = procura(raiz, "Erro"))
        Erro = texto(erro);
    // An answer with neither result nor error is returned whole. With an error and no result the
    // method returns an empty text, which Enviar turns into an exception carrying Erro.
    if (resultado.isEmpty() && Erro.isEmpty())
        return resposta;
    return resultado;
}

// ---- client

TFscIntegrador::TFscIntegrador() : m_comando(*this)
{
    Clear();
}

void TFscIntegrador::UsarPastasPadrao(const QString &pastaDados, bool comBackup)
{
    const QDir dados(pastaDados);
    m_comando.SetPastaInput(dados.filePath(QStringLiteral("integrador/input")));
    m_comando.SetPastaOutput(dados.filePath(QStringLiteral("integrador/output")));
    // Without backup the folder is emptied, and copiaBackup then does nothing.
    m_comando.PastaBackup = comBackup ? dados.filePath(QStringLiteral("integrador/backup")) : QString();
}

void TFscIntegrador::Clear()
{
    NumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TFscIntegrador::SetNomeMetodo(const QString &nomeMetodo, bool homologacao)
{
    // The test environment uses the method name with an H in front: "Abc" is sent as "HAbc".
    NomeMetodo = homologacao ? QLatin1Char('H') + nomeMetodo : nomeMetodo;
}

void TFscIntegrador::AdicionarParametro(const QString &nome, const QString &valor)
{
    for (auto &[n, v] : Parametros) {
        if (n == nome) {
            // A repeated name replaces the value but keeps its place, so the parameters go out in
            // the order in which their names were first added.
            v = valor;
            return;
        }
    }
    Parametros.emplace_back(nome, valor);
}

int TFscIntegrador::GerarNumeroSessao()
{
    // The upper bound is excluded, so the number drawn is at most 999998.
    int numero = int(QRandomGenerator::global()->bounded(999999));
    if (OnGetNumeroSessao) {
        const int sorteado = numero;
        OnGetNumeroSessao(numero);
        // The handler receives the drawn number and may change it; zero or a negative value is
        // refused and the drawn one is used.
        if (numero <= 0)
            numero = sorteado;
    }
    NumeroSessao = numero;
    return numero;
}

QString TFscIntegrador::montaComando() const
{
    QString xml = QStringLiteral("<Integrador><Identificador><Valor>") + QString::number(NumeroSessao) +
                  QStringLiteral("</Valor></Identificador><Componente Nome=\"") +
                  NomeComponente.toHtmlEscaped() + QStringLiteral("\"><Metodo Nome=\"") +
                  NomeMetodo.toHtmlEscaped() + QStringLiteral("\"><Parametros>");
    for (const auto &[nome, valor] : Parametros)
        xml += QStringLiteral("<Parametro><Nome>") + escapa(nome) + QStringLiteral("</Nome><Valor>") +
               escapa(valor) + QStringLiteral("</Valor></Parametro>");
    return xml + QStringLiteral("</Parametros></Metodo></Componente></Integrador>");
}

QString TFscIntegrador::ConsultarNumeroSessaoIntegrador(int numeroSessao)
{
    DoLog(QStringLiteral("ConsultarNumeroSessaoIntegrador( ") + QString::number(numeroSessao) +
          QStringLiteral(" )"));
    // Drops the method and parameters of any command being prepared.
    Clear();
    NomeComponente = QStringLiteral("ConsultaNumeroSessao");
    NomeMetodo = QStringLiteral("numeroSessao");
    AdicionarParametro(QStringLiteral("numeroSessao"), QString::number(numeroSessao));
    // The parameter holds the session being asked about, while this query gets a session number of
    // its own. Passing true would add that second number under the same parameter name.
    return Enviar(false);
}

QString TFscIntegrador::Enviar(bool adicionarNumeroSessao)
{
    Respostas.clear();
    m_comando.Clear();
    const int numero = GerarNumeroSessao();
    // The session number must be the first parameter, so it is inserted at the front instead of
    // going through AdicionarParametro. It stays in Parametros until Clear is called.
    if (adicionarNumeroSessao)
        Parametros.insert(Parametros.begin(), {QStringLiteral("numeroSessao"), QString::number(numero)});
    if (NomeMetodo.isEmpty()) {
        DoLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
        throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
    }
    const QString comando = montaComando();
    // The time in the name, together with the session number added by EnviaComando, keeps the
    // files of successive commands apart.
    const QString nome =
        NomeMetodo + QLatin1Char('-') + m_comando.Relogio().toString(QStringLiteral("yyyyMMddHHmmss"));
    DoLog(QStringLiteral("Sessão: ") + QString::number(numero) + QStringLiteral(", Dados: ") +
          MascaraDadosCartao(comando));
    // A timeout leaves from here as EComandoIntegradorException; the EIntegradorException below
    // covers an answer that arrived without a result.
    QString resultado = m_comando.EnviaComando(numero, nome, comando, 0);
    DoLog(QStringLiteral("Sessão: ") + QString::number(numero) + QStringLiteral(", Resposta: ") + resultado);
    if (resultado.isEmpty()) {
        const QString erro = !m_comando.Erro.isEmpty()    ? m_comando.Erro
                             : TextoSemResposta.isEmpty() ? QStringLiteral("Sem resposta do Integrador")
                                                          : TextoSemResposta;
        DoLog(QStringLiteral("EIntegradorException: ") + erro);
        throw EIntegradorException(erro);
    }
    // Removes a leading backslash and quote, two characters, so that they do not end up in the
    // first field.
    if (resultado.startsWith(QLatin1String("\\\"")))
        resultado.remove(0, 2);
    // Empty fields are kept, so positions stay fixed: "a||c" gives three entries with the second
    // one empty.
    Respostas = resultado.split(QLatin1Char('|'));
    return resultado;
}

void TFscIntegrador::DoLog(const QString &linha)
{
    bool tratado = false;
    // A handler that sets tratado to true takes over the line, and the file is not written.
    // Without a handler the line goes to ArqLOG, if one is set.
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    // The file is opened and closed for each line, and a log that cannot be opened is skipped
    // without disturbing the command.
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss:zzz")) +
                 QStringLiteral(" - ") + linha + QLatin1Char('\n'))
                    .toUtf8());
}

} // namespace tavil::fiscal
