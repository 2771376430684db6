#pragma once

// The SAT set-up windows' tests: the SAT store of the CF-e tests with a widget application, the dialogs
// opened from another answered in place (recorded by objectName), screenshots under <build>/screenshots.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

#include "../pdv/tsat_fixture.h"
#include "pos/sat/ui/form_sat_dialogo.h"

namespace tavil::pos::sat::testes {

inline QApplication &AplicacaoSatUi()
{
    static int argc = 1;
    static char nome[] = "test_pos_sat_ui";
    static char *argv[] = {nome, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

inline void SalvaTela(QWidget &janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    janela.grab().save(QStringLiteral("screenshots/") + nome + QStringLiteral(".png"));
}

class TSatUiFixture : public TSatFixture
{
protected:
    void SetUp() override
    {
        AplicacaoSatUi();
        TSatFixture::SetUp();
        abertos.clear();
        TFormSatDialogo::ExecutaDialogo = [this](QDialog &d) {
            abertos << d.objectName();
            if (responde)
                responde(d);
        };
    }
    void TearDown() override
    {
        TFormSatDialogo::ExecutaDialogo = nullptr;
        responde = nullptr;
        TSatFixture::TearDown();
    }
    // "{sessao}|<code>|<text>|||" answers.
    static QString resposta(const char *codigo, const char *mensagem)
    {
        return QStringLiteral("{sessao}|%1|%2|||")
            .arg(QString::fromUtf8(codigo), QString::fromUtf8(mensagem));
    }

    QStringList abertos;
    std::function<void(QDialog &)> responde;
};

} // namespace tavil::pos::sat::testes
