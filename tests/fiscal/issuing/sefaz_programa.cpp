#include "sefaz_programa.h"

#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace tavil::test {

void TerminaComOTeste(QProcess &processo)
{
    // Taken before the fork: in the child, getppid gives another number if the test has already
    // died.
    const pid_t pai = getpid();
    processo.setChildProcessModifier([pai] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != pai) // the test ended before the line above took hold
            _exit(1);
    });
}

AutoridadeDeTeste::AutoridadeDeTeste(QString programa, QString pasta, QString senha)
    : m_programa(std::move(programa)), m_pasta(std::move(pasta)), m_senha(std::move(senha))
{
    TerminaComOTeste(m_processo);
}

AutoridadeDeTeste::~AutoridadeDeTeste()
{
    para();
}

bool AutoridadeDeTeste::inicia()
{
    // The first start passes port 0; later ones pass the port read below.
    m_processo.start(m_programa, {QStringLiteral("--pasta"), m_pasta, QStringLiteral("--porta"),
                                  QString::number(m_porta), QStringLiteral("--cnpj"),
                                  QStringLiteral("11222333000181"), QStringLiteral("--senha"), m_senha});
    QByteArray saida;
    while (!saida.contains("Ctrl+C encerra.")) {
        if (!m_processo.waitForReadyRead(-1))
            return false;
        saida += m_processo.readAllStandardOutput();
    }
    const QRegularExpressionMatch porta =
        QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(saida));
    if (porta.hasMatch())
        m_porta = porta.captured(1).toInt();
    return m_porta > 0;
}

void AutoridadeDeTeste::para()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.terminate();
    m_processo.waitForFinished(-1);
}

} // namespace tavil::test
