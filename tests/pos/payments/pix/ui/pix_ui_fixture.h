#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>

#include "../itau_fixture.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::test {

inline QApplication &aplicacaoPix()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

template <typename T> T *filho(QWidget &w, const char *nome)
{
    auto *f = w.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
}

// The Itaú fixture with a QApplication, the test connection as the main one, the stored token the
// stand-in accepts and a folder for the screenshots.
class PixUiTest : public ItauTest
{
protected:
    void SetUp() override
    {
        aplicacaoPix();
        ItauTest::SetUp();
        shared::ConexaoPrincipal = &conexao();
        itau.emiteToken(QStringLiteral("tok-1"));
        configuracao(QStringLiteral("tok-1"), QStringLiteral("segredo-1"));
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    void TearDown() override
    {
        shared::FechaAguarde();
        shared::ConexaoPrincipal = nullptr;
        ItauTest::TearDown();
    }
    static QString textoAguarde()
    {
        return shared::uFuncoesKv::FormAguarde ? shared::uFuncoesKv::FormAguarde->lblProgresso->text()
                                               : QString();
    }
    size_t pedidosA(const QByteArray &caminho) const
    {
        size_t n = 0;
        for (const auto &r : itau.requests())
            n += r.path == caminho;
        return n;
    }
};

} // namespace tavil::test
