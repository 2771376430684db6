#include <gtest/gtest.h>

#include <set>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "pos/sale/closing/instalment_table.h"

namespace {

using tavil::platform::Currency;
using namespace tavil::pos::fechamento;
using tavil::shared::TPlanoParcelas;

Currency C(double v)
{
    return Currency::fromDouble(v);
}

TPlanoParcelas plano(int n, const char *dias, const char *entrada = "N", double juros = 0)
{
    TPlanoParcelas p;
    p.N_PARCELAS = n;
    p.INTERVALO_VAR = QString::fromLatin1(dias);
    p.ENTRADA = QString::fromLatin1(entrada);
    p.PERCENT_JUROS = juros;
    return p;
}

// A Wednesday; the injected calendar has weekends and 21/04 as holidays.
class TabelaParcelas : public ::testing::Test
{
protected:
    TRegrasTabelaParcelas regras(const char *forma = "3")
    {
        TRegrasTabelaParcelas r;
        r.forma = QString::fromUtf8(forma);
        r.temCliente = true;
        r.hoje = QDate(2026, 1, 14);
        r.vctoDiaUtil = QString();
        r.ajustaDiaUtil = [](const QDate &data, const QString &modo) {
            const std::set<QDate> feriados{QDate(2026, 4, 21)};
            QDate d = data;
            while (d.dayOfWeek() > 5 || feriados.count(d))
                d = d.addDays(modo == QLatin1String("A") ? -1 : 1);
            return d;
        };
        return r;
    }
    static QStringList valores(const TTabelaParcelas &t)
    {
        QStringList v;
        for (const auto &l : t.linhas)
            v << (l.numero == 0 ? QStringLiteral("-") : tavil::platform::FormatCurr(QStringLiteral("0.00"), l.valor));
        return v;
    }
    static QStringList datas(const TTabelaParcelas &t)
    {
        QStringList v;
        for (const auto &l : t.linhas)
            v << l.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        return v;
    }
};

TEST_F(TabelaParcelas, AmountsInterestAndTheDownPayment)
{
    const struct
    {
        TPlanoParcelas plano;
        double valor;
        QStringList esperados;
        double total;
    } casos[] = {
        {plano(3, "030 060 090"), 100, {"33,34", "33,33", "33,33"}, 100},
        {plano(4, "030 060 090 120", "N", 10), 100, {"27,50", "27,50", "27,50", "27,50"}, 110},
        // 110,165 with the interest: halves go to the even cent.
        {plano(4, "030 060 090 120", "N", 10), 100.15, {"27,54", "27,54", "27,54", "27,54"}, 110.16},
        {plano(3, "000 030 030", "S"), 100, {"50,00", "50,00"}, 100},
        // A day list shorter than the plan: the rows it misses stay empty, their share on the first.
        {plano(3, "030"), 90, {"90,00", "-", "-"}, 90},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plano.INTERVALO_VAR.toStdString());
        const TTabelaParcelas t = MontaTabelaParcelas(c.plano, C(c.valor), regras());
        EXPECT_TRUE(t.recusa.isEmpty());
        EXPECT_EQ(valores(t), c.esperados);
        EXPECT_EQ(t.totalComJuros, C(c.total));
    }
    // The down payment with "000 030 030": two rows, at 30 and 60 days.
    const TTabelaParcelas entrada = MontaTabelaParcelas(plano(3, "000 030 030", "S"), C(100), regras());
    EXPECT_EQ(datas(entrada), (QStringList{"13/02/2026", "15/03/2026"}));
    // One instalment after the down payment, or none at all: refused.
    for (const TPlanoParcelas &p : {plano(1, "000", "S"), plano(0, "000")})
        EXPECT_EQ(MontaTabelaParcelas(p, C(100), regras()).recusa, QStringLiteral("Opção de parcelamento inválida."));
}

TEST_F(TabelaParcelas, DueDatesPreferredDayMonthlyModeAndWorkingDays)
{
    TRegrasTabelaParcelas r = regras();
    // The preferred day 10 with "030": day 10 of this month plus 30 days.
    r.diaMelhorVencto = 10;
    EXPECT_EQ(datas(MontaTabelaParcelas(plano(2, "030 030"), C(100), r)),
              (QStringList{"09/02/2026", "09/03/2026"}));
    // A preferred day the month lacks takes its last day.
    r.hoje = QDate(2026, 2, 3);
    r.diaMelhorVencto = 31;
    EXPECT_EQ(datas(MontaTabelaParcelas(plano(1, "030"), C(100), r)), QStringList{"30/03/2026"});

    // Monthly mode: 31/01 typed on the first row, the second falls on the last day of February.
    r = regras();
    r.vctoMesmoDia = true;
    TTabelaParcelas t = MontaTabelaParcelas(plano(3, "030 030 030"), C(90), r);
    RedataMesmoDia(t, QDate(2026, 1, 31), r);
    EXPECT_EQ(datas(t), (QStringList{"31/01/2026", "28/02/2026", "28/03/2026"}));

    // "P" and "A": a Saturday goes to Monday or back to Friday; the holiday of 21/04 likewise.
    r = regras();
    r.hoje = QDate(2026, 3, 19); // + 30 = Saturday 18/04, + 33 = Tuesday 21/04 (holiday)
    for (const auto &[modo, esperado] :
         {std::pair{"P", QStringList{"20/04/2026", "22/04/2026"}}, std::pair{"A", QStringList{"17/04/2026", "20/04/2026"}},
          std::pair{"F", QStringList{"18/04/2026", "21/04/2026"}}}) {
        r.vctoDiaUtil = QString::fromLatin1(modo);
        EXPECT_EQ(datas(MontaTabelaParcelas(plano(2, "030 003"), C(100), r)), esperado) << modo;
    }
}

TEST_F(TabelaParcelas, PixWithoutCustomerOnlyToday)
{
    TRegrasTabelaParcelas r = regras("Pagamento Instantâneo (PIX)");
    r.temCliente = false;
    r.vctoDiaUtil = QStringLiteral("P");
    r.hoje = QDate(2026, 1, 17); // a Saturday: today is never moved for an instant form
    TTabelaParcelas t = MontaTabelaParcelas(plano(1, "000"), C(50), r);
    EXPECT_EQ(datas(t), QStringList{"17/01/2026"});
    EXPECT_TRUE(ConfereTabelaParcelas(t, t.totalComJuros, r).isEmpty());
    t.linhas[0].vencimento = QDate(2026, 1, 19);
    EXPECT_EQ(ConfereTabelaParcelas(t, t.totalComJuros, r),
              QStringLiteral("Vencimento diferente de HOJE \r\nnão é permitido para parcelamento sem cliente."));
}

TEST_F(TabelaParcelas, TheConfirmationChecks)
{
    const TRegrasTabelaParcelas r = regras();
    TTabelaParcelas t = MontaTabelaParcelas(plano(2, "030 060"), C(100), r);
    EXPECT_TRUE(ConfereTabelaParcelas(t, C(100), r).isEmpty());
    t.linhas[1].valor = C(40);
    EXPECT_EQ(ConfereTabelaParcelas(t, C(100), r),
              QStringLiteral("Soma dos valores das parcelas está menor que o valor total a prazo. Ajuste o valor das "
                             "parcelas.\r\rValor a prazo: R$ 100,00\rValor das parcelas: R$ 90,00\r\rDiferença: R$ 10,00"));
    t.linhas[1].valor = C(1450);
    EXPECT_EQ(ConfereTabelaParcelas(t, C(100), r),
              QStringLiteral("Soma dos valores das parcelas está maior que o valor total a prazo. Ajuste o valor das "
                             "parcelas.\r\rValor das parcelas: R$ 1.500,00\rValor a prazo: R$ 100,00\r\rDiferença: R$ "
                             "1.400,00"));
    t.linhas[1].valor = Currency();
    EXPECT_TRUE(ConfereTabelaParcelas(t, C(100), r).startsWith(QStringLiteral("Favor preencher corretamente todos os valores")));
    t.linhas[1].vencimento = QDate();
    EXPECT_EQ(ConfereTabelaParcelas(t, C(100), r),
              QStringLiteral("Favor preencher corretamente todas as datas das parcelas."));
}

} // namespace

namespace {

TEST_F(TabelaParcelas, AValueTypedSpreadsTheRestAfterItAndTheCentOnTheFirst)
{
    TTabelaParcelas t = MontaTabelaParcelas(plano(4, "030 030 030 030"), C(100), regras());
    ASSERT_TRUE(EspalhaValor(t, 1, C(40)));
    EXPECT_EQ(valores(t), (QStringList{"25,00", "40,00", "17,50", "17,50"}));
    // The last row: only the first one takes the difference.
    ASSERT_TRUE(EspalhaValor(t, 3, C(10)));
    EXPECT_EQ(valores(t), (QStringList{"32,50", "40,00", "17,50", "10,00"}));
    // Rows up to the edited one above the total: refused, nothing changes.
    EXPECT_FALSE(EspalhaValor(t, 1, C(80)));
    EXPECT_EQ(valores(t), (QStringList{"32,50", "40,00", "17,50", "10,00"}));
    // Thirds of the rest: the first row carries the cent.
    t = MontaTabelaParcelas(plano(4, "030 030 030 030"), C(100), regras());
    ASSERT_TRUE(EspalhaValor(t, 0, C(0)));
    EXPECT_EQ(valores(t), (QStringList{"0,01", "33,33", "33,33", "33,33"}));
    EXPECT_TRUE(ConfereTabelaParcelas(t, C(100), regras()).isEmpty());
}

} // namespace
