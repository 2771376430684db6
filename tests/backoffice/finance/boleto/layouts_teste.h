#pragma once

// Helpers of the bank layouts' tests: a component on one bank with the frozen clock, the golden folder,
// reading a file and catching the engine's message.

#include <functional>
#include <memory>

#include <QDir>
#include <QFile>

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
