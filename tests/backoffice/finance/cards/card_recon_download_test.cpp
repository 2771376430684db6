/*
 * Checks the two rules that decide whether a day's statement may be fetched: the order of the days
 * and the hour at which a file comes out. Both functions receive their dates and clock as
 * arguments, so no database or real time is involved. The verdict carries a type, a message and,
 * for a skipped day, a suggested date.
 */
#include <gtest/gtest.h>

#include "backoffice/finance/cards/card_recon_download.h"
#include "shared/payments/acquirer/stone_conciliacao.h"

using namespace tavil::backoffice;
using tavil::shared::acquirer::TStone_Conciliacao;

TEST(CardReconDownload, OnlyStoneAndDaysInSequence)
{
    const QDate primeiro(2024, 5, 1), ultimo(2024, 5, 10);
    // 11/05 would be the right next day, so the administrator's name is the sole reason for this
    // verdict.
    const auto outra = VerificaSequenciaDownload(QStringLiteral("Cielo"), QDate(2024, 5, 11), primeiro, ultimo);
    EXPECT_EQ(outra.tipo, VerificacaoDownload::FocoAdministradora);
    EXPECT_EQ(outra.mensagem, QStringLiteral("Opção disponível apenas para a Administradora Stone."));

    // With 10/05 as the last reconciled day, 12/05 would leave 11/05 out; the suggestion is the
    // last day plus one.
    const auto salto = VerificaSequenciaDownload(QStringLiteral("Stone"), QDate(2024, 5, 12), primeiro, ultimo);
    EXPECT_EQ(salto.tipo, VerificacaoDownload::Recusado);
    EXPECT_EQ(salto.diaSugerido, QDate(2024, 5, 11));
    EXPECT_EQ(salto.mensagem, QStringLiteral("A conciliação deve ser feita em dias sequenciais.\r\nO último dia "
                                             "conciliado foi 10/05/2024.\r\nO próximo deve ser 11/05/2024."));
    struct Caso { QDate dia; VerificacaoDownload::Tipo tipo; };
    // A day from the first to the last reconciled one may be repeated (08/05, 10/05), and so may
    // the day after the last. 30/04 comes before the first and is refused. The name in capitals
    // shows that case does not matter.
    const Caso casos[] = {{QDate(2024, 5, 11), VerificacaoDownload::Permitido},
                          {QDate(2024, 5, 8), VerificacaoDownload::Permitido},
                          {QDate(2024, 5, 10), VerificacaoDownload::Permitido},
                          {QDate(2024, 4, 30), VerificacaoDownload::Recusado}};
    for (const Caso &c : casos)
        EXPECT_EQ(VerificaSequenciaDownload(QStringLiteral("STONE"), c.dia, primeiro, ultimo).tipo, c.tipo)
            << c.dia.toString().toStdString();
    EXPECT_EQ(VerificaSequenciaDownload(QStringLiteral("Stone"), QDate(2024, 4, 30), primeiro, ultimo).mensagem,
              QStringLiteral("O primeiro dia conciliado foi 01/05/2024.\r\nNão é permitido conciliar dias anteriores a esse."));
    // Invalid first and last dates mean that no day was reconciled yet, so there is no sequence to
    // break and the user is asked to confirm.
    EXPECT_EQ(VerificaSequenciaDownload(QStringLiteral("Stone"), QDate(2024, 4, 30), QDate(), QDate()).tipo,
              VerificacaoDownload::ConfirmaPrimeiroDia);
}

TEST(CardReconDownload, FileAvailabilityByTheClock)
{
    const QTime hora = TStone_Conciliacao::HoraDispon_Arquivo();
    const QString msg = TStone_Conciliacao::Msg_HoraDispon();
    const QDate hoje(2024, 5, 20);
    const auto hojeMsg = VerificaDisponibilidadeArquivo(hoje, QDateTime(hoje, QTime(15, 0)), hora, msg);
    EXPECT_EQ(hojeMsg.tipo, VerificacaoDownload::Recusado);
    EXPECT_EQ(hojeMsg.mensagem, QStringLiteral("O arquivo de hoje só estará disponível amanhã a partir das 05:00 hrs "
                                               "da manhã.\r\nAguarde até o horário informado ou informe outra data."));
    EXPECT_EQ(VerificaDisponibilidadeArquivo(hoje.addDays(1), QDateTime(hoje, QTime(15, 0)), hora, msg).mensagem,
              QStringLiteral("Data futura não é permitida.\r\nInforme outra data."));
    // The limit is inclusive: at 04:59 yesterday's file is still refused, at 05:00 it is allowed.
    const auto ontem459 = VerificaDisponibilidadeArquivo(hoje.addDays(-1), QDateTime(hoje, QTime(4, 59)), hora, msg);
    EXPECT_EQ(ontem459.tipo, VerificacaoDownload::Recusado);
    EXPECT_EQ(ontem459.mensagem, QStringLiteral("O arquivo de ontem só estará disponível a partir das 05:00 hrs da "
                                                "manhã.\r\nAguarde até o horário informado ou informe outra data."));
    EXPECT_EQ(VerificaDisponibilidadeArquivo(hoje.addDays(-1), QDateTime(hoje, QTime(5, 0)), hora, msg).tipo,
              VerificacaoDownload::Permitido);
    // The hour holds back yesterday's file but not older ones, which pass even at 00:01.
    EXPECT_EQ(VerificaDisponibilidadeArquivo(hoje.addDays(-2), QDateTime(hoje, QTime(0, 1)), hora, msg).tipo,
              VerificacaoDownload::Permitido);
}
