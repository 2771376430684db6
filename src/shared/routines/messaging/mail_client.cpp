/*
 * Hands addresses to a replaceable sender, which by default opens the desktop's mail client
 * through xdg-email. The sender lives in one process-wide slot: installing swaps it, and sending
 * calls whatever it holds. The default sender cleans the address list first and turns a failed
 * launch into an exception.
 */
#include "shared/routines/messaging/mail_client.h"

#include <algorithm>
#include <stdexcept>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

QString enderecoNomeado(const QString &endereco, const QString &nome)
{
    return nome.isEmpty() ? endereco : nome + QStringLiteral(" <") + endereco + QLatin1Char('>');
}

// Connection and customer are ignored here. The whole list travels as one recipient without a
// name, so no angle brackets are put around it.
void clienteDeEmailPadrao(platform::db::Connection &, int, const QString &enderecos)
{
    if (!EnviaEmailMAPI(QString(), QString(), nullptr, LimpaListaEmails(enderecos), QString(), QString(),
                        QString()))
        throw std::runtime_error("Não foi possível abrir o gerenciador de e-mail padrão.");
}

RemetenteEmail &remetenteInstalado()
{
    // Created on first use and returned by reference, so that installing a sender can assign to
    // it.
    static RemetenteEmail remetente = clienteDeEmailPadrao;
    return remetente;
}

} // namespace

bool EnviaEmailMAPI(const QString &assunto, const QString &corpo, QStringList *anexos,
                    const QString &enderecoDestinatario, const QString &nomeDestinatario,
                    const QString &enderecoRemetente, const QString &nomeRemetente)
{
    Q_UNUSED(enderecoRemetente);
    Q_UNUSED(nomeRemetente);
    if (anexos) {
        // Changes the caller's list, even when xdg-email turns out to be absent. Directories are
        // dropped too, as `isFile` is false for them.
        anexos->erase(std::remove_if(anexos->begin(), anexos->end(),
                                     [](const QString &arquivo) { return !QFileInfo(arquivo).isFile(); }),
                      anexos->end());
    }
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programa.isEmpty())
        return false;

    QStringList argumentos;
    argumentos << QStringLiteral("--utf8");
    if (!assunto.isEmpty())
        argumentos << QStringLiteral("--subject") << assunto;
    if (!corpo.isEmpty())
        argumentos << QStringLiteral("--body") << corpo;
    if (anexos) {
        for (const QString &arquivo : *anexos)
            argumentos << QStringLiteral("--attach") << QFileInfo(arquivo).absoluteFilePath();
    }
    if (!enderecoDestinatario.isEmpty())
        argumentos << enderecoNomeado(enderecoDestinatario, nomeDestinatario);

    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    // With empty standard input the child cannot wait for input from this program's terminal.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start();
    if (!processo.waitForStarted())
        return false;
    // -1 means no time limit: the calling thread blocks until xdg-email ends.
    processo.waitForFinished(-1);
    // A crash has no usable exit code and is reported as -1.
    const int codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    if (codigo == 0)
        return true;
    MostraMensagem(QStringLiteral("Error sending mail (%1).").arg(codigo), platform::MessageKind::Error);
    return false;
}

void EnviaEmailEnderecos(platform::db::Connection &conexao, int idCliente, const QString &enderecos)
{
    remetenteInstalado()(conexao, idCliente, enderecos);
}

RemetenteEmail InstalaRemetenteEmail(RemetenteEmail remetente)
{
    // Copied before the slot is overwritten, so a caller can later pass it back to restore the
    // earlier sender.
    RemetenteEmail anterior = remetenteInstalado();
    remetenteInstalado() = remetente ? std::move(remetente) : RemetenteEmail(clienteDeEmailPadrao);
    return anterior;
}

QString LimpaListaEmails(const QString &enderecos)
{
    QString lista = enderecos;
    // One pass only halves a run of separators (";;;;" becomes ";;"), hence the loop. Once runs
    // are single, removing one character at each end is enough: ";;;a;;b;" ends as "a;b", and ";"
    // alone as an empty text.
    while (lista.contains(QLatin1String(";;")))
        lista.replace(QLatin1String(";;"), QLatin1String(";"));
    if (lista.endsWith(QLatin1Char(';')))
        lista.chop(1);
    if (lista.startsWith(QLatin1Char(';')))
        lista.remove(0, 1);
    return lista;
}

} // namespace tavil::shared
