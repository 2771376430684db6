#pragma once

// The rounds of two tills selling the last unit at once, on a fixture of the store (EnvioNFCeTest or one
// built on it): in every round one sale is authorised and takes the stock to zero, the other is refused for
// want of stock; the stock never goes below zero.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "support/recording_message_hook.h"

namespace tavil::test::nfce {

inline constexpr int kRodadasUltimaUnidade = 20;

// What one till's send answered.
struct Envio
{
    bool autorizada = false;
    QString erro;
};

// The rounds on a fixture of the store (its database loja()), the tills on `a` and `b`.
template <class Base> class CorridaUltimaUnidade : public Base
{
protected:
    void rodadas(platform::db::Connection &a, platform::db::Connection &b)
    {
        this->ambiente(QStringLiteral("1"));
        // The sends wait long enough for the other till's authorisation on a busy machine.
        shared::DefineEsperaTravaSegundos(30);
        auto hook = test::RecordingMessageHook::install();
        for (int rodada = 0; rodada < kRodadasUltimaUnidade; ++rodada) {
            SCOPED_TRACE(rodada);
            Executa(this->loja(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where "
                                                 "ID_IDENTIFICADOR in (1, 2, 3)"));
            const int idA = this->gravaVenda(&a);
            const int idB = this->gravaVenda(&b);
            Envio ea, eb;
            std::atomic<int> prontos{0};
            const auto envia = [&](platform::db::Connection &c, int id, Envio &e) {
                auto n = this->nfce(&c);
                ++prontos;
                while (prontos.load() < 2) {
                }
                try {
                    e.autorizada = n->EnviarNFCe(id);
                } catch (const std::exception &ex) {
                    e.erro = QString::fromUtf8(ex.what());
                }
            };
            std::thread tb([&] { envia(b, idB, eb); });
            envia(a, idA, ea);
            tb.join();

            EXPECT_NE(ea.autorizada, eb.autorizada) << ea.erro.toStdString() << " / " << eb.erro.toStdString();
            const Envio &recusada = ea.autorizada ? eb : ea;
            EXPECT_TRUE(recusada.erro.startsWith(QStringLiteral("Quantidade insuficiente em estoque.")))
                << recusada.erro.toStdString();
            EXPECT_EQ(this->status(ea.autorizada ? idA : idB), QStringLiteral("100"));
            EXPECT_NE(this->status(ea.autorizada ? idB : idA), QStringLiteral("100"));
            for (int produto = 1; produto <= 3; ++produto)
                EXPECT_EQ(this->estoque(produto), QStringLiteral("0")) << produto;
        }
        shared::DefineEsperaTravaSegundos(0);
        Executa(this->loja(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100 where "
                                             "ID_IDENTIFICADOR in (1, 2, 3)"));
    }
};

} // namespace tavil::test::nfce
