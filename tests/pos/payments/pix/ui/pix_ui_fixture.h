#pragma once

#include <QDir>
#include <QLabel>
#include <QWidget>

#include "../../payments_test_app.h"
#include "../itau_fixture.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::test {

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
        aplicacaoPagamentos();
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
