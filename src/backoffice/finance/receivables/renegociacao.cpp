/*
 * Works out the figures of a renegotiation and fills an in-memory dataset with its new
 * instalments, touching no database table. The discount read by LeDescontoRenegociacao goes into
 * CalculaValoresRenegociacao, whose NovoValor is what GeraParcelasRenegociacao spreads over the
 * rows. RepeteDiaVencimento and PropagaParaSeguintes then carry an edit made in one row down to
 * later ones, so they need the rows to exist already. The functions share no state but the dataset
 * passed in, and those working on its rows move its cursor, mostly ending on the first row.
 */
#include "backoffice/finance/receivables/renegociacao.h"

#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/core/datetime.h"
#include "platform/core/percentage.h"
#include "shared/routines/finance/instalments.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using namespace platform::dataset;
using platform::ftCurrency;
using platform::ftDate;
using platform::ftInteger;
using platform::ftString;

// Interest is reported in ValorJuros even when it is left out of the total. With 100,00 due, 5,00
// interest and 10,00 discount, NovoValor is 95,00 when the total is considered and 90,00
// otherwise. Nothing here stops a negative NovoValor; that rests on the discount having been
// checked against the same total.
TValoresRenegociacao CalculaValoresRenegociacao(Currency original, Currency juros, bool considerarTotal,
                                                Currency desconto)
{
    TValoresRenegociacao v;
    v.ValorOriginal = original;
    v.ValorJuros = juros;
    v.ValorTotal = considerarTotal ? original + juros : original;
    v.ValorDesconto = desconto;
    v.NovoValor = v.ValorTotal - desconto;
    return v;
}

// `desconto` is written only on success, so after a refusal the caller still holds its previous
// value.
bool LeDescontoRenegociacao(const QString &texto, Currency valorTotal, Currency &desconto)
{
    Currency v;
    QString t = texto.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (!Currency::tryParse(t, &v)) {
        shared::MostraMensagem(QStringLiteral("O valor informado é inválido."), MessageKind::Warning);
        return false;
    }
    // The sign selects the meaning: "10" is an amount of 10,00, while "-10" on a total of 200,00
    // becomes 20,00.
    if (v < Currency()) {
        const Currency percentual = -v;
        if (percentual >= Currency(100)) {
            shared::MostraMensagem(
                QStringLiteral("Não é possível aplicar um desconto acima ou igual a 100%."),
                MessageKind::Warning);
            return false;
        }
        v = platform::PercentageOf(valorTotal, percentual);
    }
    // Checked after the percentage is converted, so both ways of typing meet the same limit. With
    // a total of 0 even a blank field is refused, since 0 >= 0.
    if (v >= valorTotal) {
        shared::MostraMensagem(
            QStringLiteral("O Valor do desconto não pode ser maior ou igual ao valor da conta."),
            MessageKind::Warning);
        return false;
    }
    desconto = v;
    return true;
}

void CriaParcelasRenegociacao(ClientDataSet &p)
{
    p.close();
    // The field definitions are added only the first time; a later call reuses them and just
    // recreates the dataset without rows.
    if (p.fieldCount() == 0) {
        p.addField(QStringLiteral("ID_CTAREC"), ftInteger);
        p.addField(QStringLiteral("DOCUMENTO"), ftString, 25);
        p.addField(QStringLiteral("HISTORICO"), ftString, 100);
        p.addField(QStringLiteral("DT_EMISSAO"), ftDate);
        p.addField(QStringLiteral("DT_VENCTO"), ftDate);
        p.addField(QStringLiteral("INV_REFERENCIA"), ftString, 18);
        p.addField(QStringLiteral("TIP_CTAREC"), ftString, 1);
        p.addField(QStringLiteral("ID_CLIENTE"), ftInteger);
        p.addField(QStringLiteral("ID_PORTADOR"), ftInteger);
        p.addField(QStringLiteral("DESCCONTA_PORTADOR"), ftString, 50);
        p.addField(QStringLiteral("VLR_CTAREC"), ftCurrency);
        p.addField(QStringLiteral("NSU_CARTAO"), ftString, 32);
        p.addField(QStringLiteral("ID_VENDEDOR"), ftInteger);
        p.addField(QStringLiteral("ID_CONTA"), ftInteger);
        p.addField(QStringLiteral("VLR_DEBITO"), ftCurrency);
        p.addField(QStringLiteral("ID_TIPO_CLIENTE"), ftInteger);
    }
    p.createDataSet();
}

namespace {

// The match is on the exact text, accents and punctuation included, so a form renamed in the data
// stops keeping today's date.
bool mantemHoje(const QString &forma)
{
    return forma == QStringLiteral("Depósito Bancário") ||
           forma == QStringLiteral("Pagamento Instantâneo (PIX)") ||
           forma == QStringLiteral("Transf. bancária, Carteira Digital") ||
           forma == QStringLiteral("Fidelidade, Créd. Virtual");
}

// VCTO_DIA_UTIL "P" forward, "A" backward; a due date of today under the four forms that keep it stays.
QDate diaUtil(const QDate &vencimento, const TPlanoRenegociacao &plano, const TRegrasParcelas &r)
{
    const QString direcao = r.vencimentoDiaUtil.trimmed().toUpper();
    if ((direcao != QLatin1String("P") && direcao != QLatin1String("A")) ||
        (vencimento == r.hoje && mantemHoje(plano.descFormaPagamento)))
        return vencimento;
    return shared::AjustaDiaUtil(direcao == QLatin1String("A") ? QStringLiteral("ANTERIOR")
                                                               : QStringLiteral("POSTERIOR"),
                                 TDateTime::fromDate(vencimento))
        .date();
}

} // namespace

void RepeteDiaVencimento(ClientDataSet &p, const TPlanoRenegociacao &plano, const TRegrasParcelas &r)
{
    if (!r.mesmoDia || p.recordCount() < 2)
        return;
    p.first();
    QDate anterior = p.fieldByName(QStringLiteral("DT_VENCTO")).asDate();
    for (int i = 2; i <= p.recordCount(); ++i) {
        // Row i reads its slot at offset 4 * (i - 1), so row 2 starts at character 4. The first
        // slot other than "030" ends the loop, and the rows from there on keep their dates.
        if (plano.intervaloVar.mid(4 * (i - 1), 3) != QLatin1String("030"))
            break;
        p.setRecNo(i);
        // `anterior` stays on the unadjusted date. If the 10th is moved to the 11th, the next row
        // is still counted from the 10th, so shifts don't pile up.
        anterior = anterior.addMonths(1);
        p.edit();
        p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(diaUtil(anterior, plano, r));
        p.post();
    }
    p.first();
}

void PropagaParaSeguintes(ClientDataSet &p, int linha, const QString &campo)
{
    p.setRecNo(linha + 1);
    // Read before the cursor moves, because fieldByName answers for the current row. Record
    // numbers start at 1, hence linha + 1 here and linha + 2 for the first row to fill.
    const QVariant valor = p.fieldByName(campo).value();
    const QString descricao = campo == QLatin1String("ID_PORTADOR")
                                  ? p.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).asString()
                                  : QString();
    for (int i = linha + 2; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        const Field &f = p.fieldByName(campo);
        const bool vazio = campo == QLatin1String("ID_PORTADOR") ? f.isNull() || f.asInteger() <= 0
                                                                 : f.asString().trimmed().isEmpty();
        // A row with its own value is skipped, not a stopping point: blank rows after it are still
        // filled.
        if (!vazio)
            continue;
        p.edit();
        p.fieldByName(campo).setValue(valor);
        if (campo == QLatin1String("ID_PORTADOR"))
            p.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).setAsString(descricao);
        p.post();
    }
    p.first();
}

bool GeraParcelasRenegociacao(ClientDataSet &p, const TPlanoRenegociacao &plano, Currency novoValor,
                              const TRegrasParcelas &r)
{
    CriaParcelasRenegociacao(p);
    if (plano.idParcela == 1)
        return true;
    // A plan with 0 instalments still gets one row, which the confirmation turns into an account
    // settled at once.
    const int n = std::max(1, plano.nParcelas);
    // Compares the count with the value in cents: 3 instalments of 0,02 are refused (3 > 2), 0,03
    // passes.
    if (Currency(n) > novoValor.multiplied(Currency(100))) {
        shared::MostraMensagem(
            QStringLiteral(
                "Não é possível dividir o valor total da nota para o número de parcelas selecionadas."),
            MessageKind::Warning);
        return false;
    }
    const bool entrada = plano.entrada.trimmed().toUpper() != QLatin1String("N");
    QString intervalos = plano.intervaloVar;
    int dias = 0;
    QDate anterior;
    // Ends at the plan's count or when the slots run out, so a short INTERVALO_VAR gives fewer
    // rows than nParcelas.
    for (int i = 1; i <= n && intervalos.trimmed().size() > 2; ++i) {
        const QString slot = intervalos.left(3);
        // Anything but "N" counts as an entry, and its first slot is then ignored. "030 030 030"
        // falls on days 0, 30 and 60 with an entry, on 30, 60 and 90 without.
        if (!entrada || i > 1)
            dias += slot.toInt();
        QDate vencimento = r.hoje.addDays(dias);
        // `dias` keeps growing regardless, so a later slot other than "030" is counted from today,
        // not from the previous row.
        if (r.mesmoDia && i > 1 && slot == QLatin1String("030") && anterior.isValid())
            vencimento = anterior.addMonths(1);
        anterior = vencimento;
        // An entry's first row stays on today even when that is no working day.
        if (!entrada || i > 1)
            vencimento = diaUtil(vencimento, plano, r);
        p.append();
        p.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(0);
        p.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(r.hoje);
        p.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(r.idCliente);
        p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(vencimento);
        // Provisional number, as is the id 0 above; recording an instalment plan replaces both.
        p.fieldByName(QStringLiteral("DOCUMENTO"))
            .setAsString(QStringLiteral("N000000-") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        p.fieldByName(QStringLiteral("HISTORICO")).setAsString(QStringLiteral("X"));
        p.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(Currency());
        p.fieldByName(QStringLiteral("TIP_CTAREC")).setAsString(QStringLiteral("S"));
        p.fieldByName(QStringLiteral("INV_REFERENCIA")).setAsString(r.invReferencia);
        p.fieldByName(QStringLiteral("ID_CONTA")).setAsInteger(plano.idConta);
        p.fieldByName(QStringLiteral("ID_PORTADOR"))
            .setAsInteger(r.idPortador > 0 ? r.idPortador : plano.idPortador);
        p.post();
        intervalos = intervalos.mid(4);
    }
    p.first();
    // Needs all rows in place, as they hold 0 until now. For 100,00 in three, the odd cent makes
    // the last row 33,34, or the first one for cards (form 4).
    shared::RecalculaParcelas(p, QStringLiteral("VLR_CTAREC"), plano.idFormaPagto != 4, 0, false, novoValor);
    return true;
}

} // namespace tavil::backoffice::contas
