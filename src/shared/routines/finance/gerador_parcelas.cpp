/*
 * Turns a payment plan and a total into numbered instalments with due dates and values, and writes
 * them to a dataset. GeraParcelas checks that the total can be divided, takes the dates from
 * VencimentosParcelas, and has ValoresParcelas split the total plus interest over as many rows as
 * there are dates. GravaParcelas then appends those rows using the field names in a
 * TDestinoParcelas. RedataParcelas and AcertaCentavoTotal adjust existing dates and totals
 * separately.
 */
#include "shared/routines/finance/gerador_parcelas.h"

#include <algorithm>

#include "platform/core/datetime.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/text/dates.h"

namespace tavil::shared {

namespace {
// Halves go away from zero: 0.005 becomes 0.01 and -0.005 becomes -0.01.
platform::Currency centavos(platform::Currency v)
{
    return v.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}
} // namespace
using platform::Currency;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using platform::dataset::Field;

namespace {

// The entries of INTERVALO_VAR: three characters each, four consumed per entry, while three remain.
QStringList entradas(const QString &intervalos)
{
    QStringList lista;
    // The fourth character is skipped unread, so "030,060,090" gives three entries. A tail shorter
    // than three characters is dropped: "030,06" gives only "030".
    for (int i = 0; intervalos.size() - i > 2; i += 4)
        lista << intervalos.mid(i, 3);
    return lista;
}

// An entry that is not a number counts as 0 days, so it adds nothing to the running count.
int dias(const QString &entrada)
{
    bool ok = false;
    const int n = entrada.toInt(&ok);
    return ok ? n : 0;
}

// The best day in the month of `referencia`, the month's last day when it has fewer days.
QDate diaNoMes(const QDate &referencia, int dia)
{
    // The day has to be 1 or more; VencimentosParcelas checks diaMelhorVencto before calling. Day
    // 31 gives 30 in April.
    return QDate(referencia.year(), referencia.month(), std::min(dia, referencia.daysInMonth()));
}

// Moves a due date to the next ("P") or previous ("A") working day; any other setting leaves it
// alone. An instant payment form due today also stays today, even on a day that is not a working
// day.
QDate diaUtil(const QDate &data, const TPlanoParcelas &plano, const TRegrasVencimento &regras)
{
    if (FormaPagamentoInstantanea(plano.DESC_FORMAPAGAMENTO) && data == regras.hoje)
        return data;
    QString direcao;
    if (regras.sVenctoParcela == QLatin1String("P"))
        direcao = QStringLiteral("PROXIMO");
    else if (regras.sVenctoParcela == QLatin1String("A"))
        direcao = QStringLiteral("ANTERIOR");
    else
        return data;
    return shared::AjustaDiaUtil(direcao, platform::TDateTime::fromDate(data)).date();
}

// A field the dataset lacks is skipped silently, which lets GravaParcelas offer the same fields to
// datasets of different layouts.
void poe(ClientDataSet &dados, const QString &campo, const QVariant &valor)
{
    if (Field *f = dados.findField(campo))
        f->setValue(valor);
}

} // namespace

// The comparison is exact, accents and case included, so these texts must match the registered
// descriptions letter for letter.
bool FormaPagamentoInstantanea(const QString &descricao)
{
    return descricao == QStringLiteral("Depósito Bancário") ||
           descricao == QStringLiteral("Pagamento Instantâneo (PIX)") ||
           descricao == QStringLiteral("Transf. bancária, Carteira Digital") ||
           descricao == QStringLiteral("Fidelidade, Créd. Virtual");
}

std::vector<QDate> VencimentosParcelas(const TPlanoParcelas &plano, const QDate &emissao,
                                       const TRegrasVencimento &regras)
{
    std::vector<QDate> datas;
    const QStringList lista = entradas(plano.INTERVALO_VAR);
    const int quantidade = std::max(plano.N_PARCELAS, 1);
    const QString entrada = plano.ENTRADA.toUpper();
    int contador = 0;
    QDate anterior;
    // The shorter of the plan's count and the interval list decides, so three instalments with two
    // entries give two dates.
    for (int i = 1; i <= quantidade && i <= lista.size(); ++i) {
        const QString atual = lista.at(i - 1);
        const bool ehEntrada = i == 1 && entrada != QLatin1String("N");
        // The intervals add up: "030,030,015" falls 30, 60 and 75 days after the issue. A down
        // payment adds nothing. The count also runs through best-day rows, so a later entry other
        // than "030" still counts from the issue date.
        if (!ehEntrada)
            contador += dias(atual);
        QDate vencimento;
        const bool proximaTrinta = i < lista.size() && lista.at(i) == QLatin1String("030");
        // Best-day dates apply to "030" entries, and also to a down payment followed by "030" when
        // melhorDiaAposEntrada is set.
        if (regras.diaMelhorVencto > 0 &&
            (atual == QLatin1String("030") ||
             (regras.melhorDiaAposEntrada && i == 1 && proximaTrinta && entrada == QLatin1String("S")))) {
            // The best day of the following months (clamped to each month's last day).
            const QDate mes = i == 1 ? emissao.addMonths(1) : anterior.addMonths(1);
            vencimento = diaNoMes(QDate(mes.year(), mes.month(), 1), regras.diaMelhorVencto);
            anterior = vencimento;
            // The down payment stays on the issue date, while the reference for the next row
            // becomes the best day of the issue month. Issued on 10 March with best day 5, the
            // rows are 10 March, 5 April and 5 May, before any working-day move.
            if (ehEntrada && entrada == QLatin1String("S")) {
                vencimento = emissao;
                anterior = diaNoMes(emissao, regras.diaMelhorVencto);
            }
        } else {
            vencimento = emissao.addDays(contador);
            // A "030" after the first row keeps the day of the month instead of adding 30 days: 10
            // March is followed by 10 April, not 9 April.
            if (regras.bVenctoMesmoDia && i > 1 && atual == QLatin1String("030"))
                vencimento = anterior.addMonths(1);
            anterior = vencimento;
        }
        // The move comes after `anterior` was stored, so a date pushed off a weekend does not
        // shift the rows after it. A first row under an ENTRADA other than "N" keeps its date.
        if (plano.ENTRADA == QLatin1String("N") || i > 1)
            vencimento = diaUtil(vencimento, plano, regras);
        datas.push_back(vencimento);
    }
    return datas;
}

// A flat percentage of the whole total, whatever the number of instalments: 200.00 at 2.5 gives
// 5.00.
Currency JurosParcelamento(Currency total, double percentualJuros)
{
    return centavos(total.multiplied(Currency::fromDouble(percentualJuros)).divided(Currency(100)));
}

std::vector<Currency> ValoresParcelas(Currency total, int quantidade, double percentualJuros,
                                      bool sobraNaPrimeira)
{
    std::vector<Currency> valores;
    if (quantidade < 1)
        return valores;
    // Target, share and residue are all whole cents, which the cent-by-cent loop below needs in
    // order to reach exactly zero.
    const Currency alvo = centavos(total) + JurosParcelamento(total, percentualJuros);
    const Currency parte = centavos(alvo.divided(Currency(quantidade)));
    valores.assign(std::size_t(quantidade), parte);
    Currency soma;
    for (const Currency &v : valores)
        soma += v;
    const std::size_t alvoLinha = sobraNaPrimeira ? 0 : valores.size() - 1;
    const Currency residuo = alvo - soma;
    // The usual case puts the whole residue on one row: 100.00 over 3 gives 33.33 each, and the
    // spare 0.01 makes the chosen row 33.34. The test is strict, so that row never ends at zero
    // here.
    if (valores[alvoLinha] + residuo > Currency()) {
        valores[alvoLinha] += residuo;
        return valores;
    }
    // A small amount over many rows: the rounding took more than one row holds; the cents go back one
    // per row from the chosen end, so no instalment is left at zero.
    const Currency centavo = Currency::fromRaw(residuo < Currency() ? -100 : 100);
    Currency falta = residuo;
    // For 0.15 over 10 the share rounds to 0.02 and the residue is -0.05, more than one row can
    // give. Five rows from the chosen end drop to 0.01 and the other five keep 0.02.
    for (std::size_t k = 0; !falta.isZero(); k = (k + 1) % valores.size()) {
        const std::size_t linha = sobraNaPrimeira ? k : valores.size() - 1 - k;
        valores[linha] += centavo;
        falta -= centavo;
    }
    return valores;
}

bool DivisaoPossivel(int quantidade, Currency total)
{
    // Each instalment needs at least one cent: 12 instalments accept 0.12 and refuse 0.11. A count
    // below 1 is taken as 1, so a zero total is refused as well. Interest is not counted.
    return Currency(std::max(quantidade, 1)) <= centavos(total) * Currency(100);
}

TGeracaoParcelas GeraParcelas(const TPlanoParcelas &plano, const QDate &emissao, Currency total,
                              bool sobraNaPrimeira, const TRegrasVencimento &regras)
{
    TGeracaoParcelas g;
    // These plans generate nothing: the result goes back with its default state and no rows.
    if (plano.ID_PARCELA == 1 || plano.UTILIZACAO == QLatin1String("M"))
        return g;
    if (!DivisaoPossivel(plano.N_PARCELAS, total)) {
        g.resultado = TResultadoGeracao::DivisaoImpossivel;
        return g;
    }
    // The number of dates, not N_PARCELAS, sets how many values are made. The full amount is
    // therefore spread over the rows that exist, even when the interval list is short.
    const std::vector<QDate> datas = VencimentosParcelas(plano, emissao, regras);
    const std::vector<Currency> valores =
        ValoresParcelas(total, int(datas.size()), plano.PERCENT_JUROS, sobraNaPrimeira);
    for (std::size_t i = 0; i < datas.size(); ++i)
        g.parcelas.push_back({int(i) + 1, datas[i], valores[i]});
    g.resultado = TResultadoGeracao::Gerado;
    return g;
}

std::vector<QDate> RedataParcelas(const std::vector<QDate> &atuais, const QDate &novaData,
                                  const TPlanoParcelas &plano, const TRegrasVencimento &regras)
{
    std::vector<QDate> datas = atuais;
    if (datas.empty())
        return datas;
    // The new first date is taken as given, with no working-day move.
    datas[0] = novaData;
    const QStringList lista = entradas(plano.INTERVALO_VAR);
    QDate data = novaData;
    int entrada = 0;
    for (std::size_t i = 1; i < datas.size(); ++i) {
        // Months are chained from the unadjusted date, so working-day moves do not pile up, but a
        // shortened month carries on: 31 January, 28 February, 28 March.
        data = data.addMonths(1);
        // The first entry other than "030", or the end of the list, stops the work and later dates
        // stay as they were. With "030,030,015" and four dates, the second and third are rebuilt
        // and the fourth is kept.
        if (entrada >= lista.size() || lista.at(entrada) != QLatin1String("030"))
            break;
        ++entrada;
        datas[i] = diaUtil(data, plano, regras);
    }
    return datas;
}

// Only a difference of exactly one cent is absorbed: total 100.00 against 99.99 gives 100.00,
// while 99.98 comes back unchanged.
Currency AcertaCentavoTotal(Currency vlrTotal, Currency vlrFatura)
{
    const Currency diferenca = vlrTotal - vlrFatura;
    if (diferenca == Currency::fromRaw(100))
        return vlrFatura + Currency::fromRaw(100);
    if (diferenca == Currency::fromRaw(-100))
        return vlrFatura - Currency::fromRaw(100);
    return vlrFatura;
}

// Sets only the field names and leaves the rest at its defaults; the caller still supplies the
// person, dates, document number and key source.
TDestinoParcelas DestinoPagar()
{
    TDestinoParcelas d;
    d.campoChave = QStringLiteral("ID_CTAPAG");
    d.campoValor = QStringLiteral("VLR_CTAPAG");
    d.campoTipo = QStringLiteral("TIP_CTAPAG");
    d.campoPessoa = QStringLiteral("ID_FORNEC");
    return d;
}

void GravaParcelas(ClientDataSet &dados, const std::vector<TParcelaGerada> &parcelas,
                   const TPlanoParcelas &plano, const TDestinoParcelas &destino)
{
    for (const TParcelaGerada &p : parcelas) {
        dados.append();
        // Instalment 3 of document 123 is written as "0000123-03". Padding does not cut, so a
        // longer document number stays whole.
        const QString numero = QString::number(p.numero).rightJustified(2, QLatin1Char('0'));
        poe(dados, QStringLiteral("DT_EMISSAO"), destino.emissao);
        poe(dados, destino.campoPessoa, destino.idPessoa);
        poe(dados, QStringLiteral("DT_VENCTO"), p.vencimento);
        // Without a key source each row gets key 0.
        poe(dados, destino.campoChave, destino.chaves ? destino.chaves->Nova() : 0);
        poe(dados, QStringLiteral("DOCUMENTO"),
            QString::number(destino.numeroDocumento).rightJustified(7, QLatin1Char('0')) + QLatin1Char('-') +
                numero);
        if (!destino.referenciaBase.isEmpty())
            poe(dados, QStringLiteral("INV_REFERENCIA"), destino.referenciaBase + numero + QLatin1Char(' '));
        poe(dados, QStringLiteral("HISTORICO"), QStringLiteral("x"));
        poe(dados, destino.campoValor, QVariant::fromValue(p.valor));
        poe(dados, destino.campoTipo, QStringLiteral("N"));
        // The destination's holder wins over the plan's, and 0 is written when neither is set.
        const int portador = destino.idPortador >= 1 ? destino.idPortador
                             : plano.ID_PORTADOR > 0 ? plano.ID_PORTADOR
                                                     : 0;
        poe(dados, QStringLiteral("ID_PORTADOR"), portador);
        if (!destino.nsuCartao.isEmpty())
            poe(dados, QStringLiteral("NSU_CARTAO"), destino.nsuCartao);
        // A negative id means the field is not written at all, while 0 is written.
        if (destino.idFmanfce >= 0)
            poe(dados, QStringLiteral("ID_FMANFCE"), destino.idFmanfce);
        if (destino.idNumpag >= 0)
            poe(dados, QStringLiteral("ID_NUMPAG"), destino.idNumpag);
        poe(dados, QStringLiteral("N_PARCELAS"), plano.N_PARCELAS);
        // An account that is not positive is stored as null rather than 0.
        poe(dados, QStringLiteral("ID_CONTA"), plano.ID_CONTA > 0 ? QVariant(plano.ID_CONTA) : QVariant());
        dados.post();
    }
}

} // namespace tavil::shared
