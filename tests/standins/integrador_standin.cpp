#include "standins/integrador_standin.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tavil::test {

QString IntegradorStandin::NumeroDe(const QString &comando)
{
    const auto m = QRegularExpression(QStringLiteral("<Identificador><Valor>(\\d+)</Valor>")).match(comando);
    return m.hasMatch() ? m.captured(1) : QString();
}

IntegradorStandin::IntegradorStandin(const QString &input, const QString &output)
    : m_input(input), m_output(output)
{
    m_thread = std::thread([this] {
        while (!m_parar) {
            passo();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

IntegradorStandin::~IntegradorStandin()
{
    m_parar = true;
    m_thread.join();
}

void IntegradorStandin::responde(Resposta r)
{
    std::lock_guard g(m_mutex);
    m_resposta = std::move(r);
}

QStringList IntegradorStandin::comandos() const
{
    std::lock_guard g(m_mutex);
    return m_comandos;
}

void IntegradorStandin::passo()
{
    std::lock_guard g(m_mutex);
    if (!m_resposta)
        return;
    for (const QString &nome : QDir(m_input).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(m_input + QLatin1Char('/') + nome);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString comando = QString::fromUtf8(f.readAll());
        f.close();
        f.remove();
        m_comandos << comando;
        const QString texto = m_resposta(comando);
        QFile saida(m_output + QStringLiteral("/resp-") + NumeroDe(comando) + QStringLiteral(".tmp"));
        if (saida.open(QIODevice::WriteOnly)) {
            saida.write(texto.toUtf8());
            saida.close();
            saida.rename(m_output + QStringLiteral("/resp-") + NumeroDe(comando) + QStringLiteral(".xml"));
        }
    }
}

} // namespace tavil::test
