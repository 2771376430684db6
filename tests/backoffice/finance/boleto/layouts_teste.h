#pragma once

// Helpers of the bank layouts' tests: a component on one bank with the frozen clock, the golden folder,
// reading a file and catching the engine's message.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "banco_teste.h"

namespace tavil::backoffice::boleto::teste {

inline const QString PastaGolden =
    QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/finance/boleto/golden/");

inline QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Empty when the two files are equal; otherwise the first line and column where they differ, with both
// lines, so a failing golden comparison names its field.
inline std::string DiferencaDeArquivos(const QByteArray &obtido, const QByteArray &esperado)
{
    if (obtido == esperado)
        return std::string();
    const QList<QByteArray> a = obtido.split('\n');
    const QList<QByteArray> b = esperado.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray la = a.value(i);
        const QByteArray lb = b.value(i);
        if (la == lb)
            continue;
        int coluna = 0;
        while (coluna < la.size() && coluna < lb.size() && la[coluna] == lb[coluna])
            ++coluna;
        return QStringLiteral("linha %1, posição %2:\nobtido   [%3]\nesperado [%4]")
            .arg(i + 1)
            .arg(coluna + 1)
            .arg(QString::fromLatin1(la.mid(coluna, 40)), QString::fromLatin1(lb.mid(coluna, 40)))
            .toStdString();
    }
    return "tamanhos diferentes";
}

inline QString ErroDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EFscBoleto &e) {
        return e.mensagem();
    }
    return QString();
}

inline QStringList ArquivosDe(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

inline platform::Currency Reais(std::int64_t centavos)
{
    return platform::Currency::fromRaw(centavos * (platform::Currency::Scale / 100));
}

// The lines of a remittance written into a scratch folder, without their CR LF.
inline QList<QByteArray> LinhasDaRemessa(TFscBoleto &boleto, int numero)
{
    QTemporaryDir pasta;
    boleto.DirArqRemessa = pasta.path();
    QList<QByteArray> linhas = LeArquivo(boleto.GerarRemessa(numero)).split('\n');
    linhas.removeLast();
    for (QByteArray &l : linhas)
        l.chop(1);
    return linhas;
}

// A component on `tipo` (already registered) with the frozen clock of 05/03/2025 14:30:15.
inline std::unique_ptr<TFscBoleto> BoletoDoBanco(TFscTipoCobranca tipo, const QString &pasta)
{
    auto boleto = std::make_unique<TFscBoleto>();
    boleto->Relogio = Relogio;
    boleto->Banco().SetTipoCobranca(tipo);
    boleto->DirArqRemessa = pasta;
    return boleto;
}

} // namespace tavil::backoffice::boleto::teste
