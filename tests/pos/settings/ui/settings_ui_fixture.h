#pragma once

// The settings window's tests: the application, a scripted supervisor prompt and screenshots.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "../settings_fixture.h"
#include "pos/settings/supervisor_rules.h"

namespace configuracoes_teste {

inline QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_settings_forms";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

// The supervisor prompt answered by the script, calls counted.
struct PedidoRoteirizado : tavil::pos::IPedidoSenhaSupervisor
{
    int chamadas = 0;
    bool aceita = true;
    bool confirmaSenha() override
    {
        ++chamadas;
        return aceita;
    }
};

inline void salvaTela(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    janela->grab().save(QStringLiteral("screenshots/%1.png").arg(nome));
}

} // namespace configuracoes_teste
