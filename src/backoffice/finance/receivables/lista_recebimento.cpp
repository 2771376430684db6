/*
 * Keeps the rows of the receiving list and the arithmetic done on them, in two in-memory data
 * sets: the receivables and the card fees by receivable. The constructor only defines the fields;
 * Limpa creates both sets empty and has to run before rows are added. Typed amounts pass through
 * LeValorDigitado into the current row, where received value, interest, discount and surcharge are
 * kept in step. The totals go over all rows without moving the current one. Limits and permissions
 * come from `regras` and the `supervisor` callback, and refusals are shown as messages.
 */
#include "backoffice/finance/receivables/lista_recebimento.h"

#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::DataSetState;

namespace {

Currency valor(const platform::dataset::ClientDataSet &d, const char *campo)
{
    return d.fieldByName(QLatin1String(campo)).asCurrency();
}

void poe(platform::dataset::ClientDataSet &d, const char *campo, Currency v)
{
    d.fieldByName(QLatin1String(campo)).setAsCurrency(v);
}

void emEdicao(platform::dataset::ClientDataSet &d)
{
    // Only a row at rest is put into edit. A row just appended stays in insert, so its values go
    // into the new row.
    if (d.state() == DataSetState::Browse)
        d.edit();
}

Currency absoluto(Currency v)
{
    return v < Currency() ? -v : v;
}

} // namespace

// "R$ 1.234,50" loses its blanks and sign and is parsed as "1.234,50". `resultado` is written only
// on success, so on false the caller keeps its old value.
bool LeValorDigitado(const QString &texto, Currency &resultado)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2);
    // Without a comma, a dot is taken as the decimal mark: "12.50" becomes "12,50". When a comma
    // is present the dots are left for the parser.
    if (!t.contains(QLatin1Char(',')))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    Currency v;
    if (t.isEmpty() || !Currency::tryParse(t, &v))
        return false;
    resultado = v.rounded(2);
    return true;
}

QString FormataReais(Currency v)
{
    return QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

QString FormataValorVirgula(Currency v)
{
    return platform::FormatFloat(QStringLiteral("0.00"), v);
}

std::vector<Currency> DistribuiValorGrupo(Currency pago, const std::vector<Currency> &itens)
{
    std::vector<Currency> r(itens);
    Currency soma;
    for (Currency c : itens)
        soma += c;
    const Currency diferenca = pago - soma;
    if (pago <= Currency() || diferenca <= Currency() || soma <= Currency())
        return r;
    Currency distribuido;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        Currency parte;
        // The last item takes what remains instead of its own rounded share, so the results add up
        // to exactly `pago`.
        if (i + 1 == itens.size())
            parte = diferenca - distribuido;
        else {
            const Currency razao = itens[i].divided(soma).rounded(4, platform::RoundingMode::HalfEven);
            parte = diferenca.multiplied(razao).rounded(2, platform::RoundingMode::HalfEven);
        }
        distribuido += parte;
        r[i] = itens[i] + parte;
    }
    return r;
}

bool DiferencaAcimaDoLimite(Currency valor, Currency nominal)
{
    // With a zero or negative side there is no ratio to take, so any difference at all counts.
    if (valor <= Currency() || nominal <= Currency())
        return valor != nominal;
    // |v/n − 1| > 0.05  ⇔  20·|v − n| > n;   |n/v − 1| > 0.05  ⇔  20·|n − v| > v
    const __int128 d = static_cast<__int128>(absoluto(valor - nominal).raw()) * 20;
    // Both directions are tested because they differ at the edge. For 105 against 100, d is 100,
    // which exceeds neither 100 nor 105, so it passes. For 95 against 100, d is again 100 but
    // exceeds 95, so it is over the limit. The 128-bit type keeps the product by 20 from
    // overflowing.
    return d > nominal.raw() || d > valor.raw();
}

bool DiferencaAtiva(Currency total, Currency totalLista)
{
    // Works on the size of the difference, so a total above the list counts as much as one below
    // it; a difference equal to the threshold already counts.
    return absoluto(total - totalLista) >= Currency::fromRaw(100);
}

TTroco CalculaTroco(const QString &dinheiro, Currency total)
{
    QString t;
    for (QChar c : dinheiro)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-'))
            t += c;
    Currency bruto;
    if (!Currency::tryParse(t, &bruto))
        bruto = Currency();
    TTroco r;
    // Cash must exceed the total: 50.00 for 42.30 gives change of 7.70. An amount equal to the
    // total takes the other branch, with the warning.
    if (bruto > total) {
        r.aceito = true;
        r.troco = bruto - total;
        r.rotulo = QStringLiteral("Troco: ") + FormataReais(r.troco);
        r.texto = QStringLiteral("Bruto: ") + FormataReais(bruto);
    } else {
        shared::MostraMensagem(kTrocoMenor, MessageKind::Warning);
        r.texto = QStringLiteral("Bruto: ") + FormataReais(Currency());
        r.rotulo = r.texto;
    }
    return r;
}

TListaRecebimento::TListaRecebimento()
{
    using namespace platform;
    // These names are a contract with TCamposLinha and with the lookups by name further down;
    // renaming a field here means changing them too.
    m_contas.objectName = QStringLiteral("cdsReceberContas");
    m_contas.addField(QStringLiteral("ID_CTAREC"), ftInteger);
    m_contas.addField(QStringLiteral("DOCUMENTO"), ftString, 25).setDisplayLabel(QStringLiteral("Documento"));
    m_contas.addField(QStringLiteral("ID_CLIENTE"), ftInteger);
    m_contas.addField(QStringLiteral("CLIENTE"), ftString, 60).setDisplayLabel(QStringLiteral("Cliente"));
    m_contas.addField(QStringLiteral("HISTORICO"), ftString, 100)
        .setDisplayLabel(QStringLiteral("Histórico"));
    m_contas.addField(QStringLiteral("DT_BAIXA"), ftDate).setDisplayLabel(QStringLiteral("Dt. Receb."));
    for (const char *c : {"VLR_RECEB", "VLR_JURO", "VLR_ACRESC", "VLR_DESC"})
        m_contas.addField(QLatin1String(c), ftCurrency);
    m_contas.addField(QStringLiteral("INV_REFERENCIA"), ftString, 18);
    m_contas.addField(QStringLiteral("DT_VENCTO"), ftDate).setDisplayLabel(QStringLiteral("Vencimento"));
    m_contas.addField(QStringLiteral("VLR_CTAREC"), ftCurrency);
    m_contas.addField(QStringLiteral("VLR_ATUAL"), ftCurrency);
    m_contas.addField(QStringLiteral("ID_CTAPLA"), ftInteger);
    m_contas.addField(QStringLiteral("ID_PORTADOR"), ftInteger);
    m_contas.addField(QStringLiteral("DESCRICAO"), ftString, 40);
    m_contas.addField(QStringLiteral("PARCELA"), ftString, 2);
    m_contas.addField(QStringLiteral("PARCELAS"), ftString, 20);
    m_contas.addField(QStringLiteral("ID_STATUS"), ftSmallint);
    m_contas.addField(QStringLiteral("DT_STATUS"), ftDate);
    m_contas.addField(QStringLiteral("DT_EMISSAO"), ftDate);
    m_contas.addField(QStringLiteral("VLR_TAXA_CARTAO"), ftCurrency);
    m_contas.addField(QStringLiteral("NSU_CARTAO"), ftString, 20)
        .setDisplayLabel(QStringLiteral("CV C. Crédito"));
    // Runs after the fields are added, since fieldByName has to find each of them.
    for (const char *c :
         {"VLR_RECEB", "VLR_JURO", "VLR_ACRESC", "VLR_DESC", "VLR_CTAREC", "VLR_ATUAL", "VLR_TAXA_CARTAO"}) {
        m_contas.fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("#,##0.00"));
        m_contas.fieldByName(QLatin1String(c)).setEditFormat(QStringLiteral("##0.00"));
    }
    m_contas.fieldByName(QStringLiteral("VLR_RECEB")).setDisplayLabel(QStringLiteral("Vlr. Recebido"));
    m_contas.fieldByName(QStringLiteral("VLR_CTAREC")).setDisplayLabel(QStringLiteral("Vlr. Conta"));
    m_contas.fieldByName(QStringLiteral("VLR_ATUAL")).setDisplayLabel(QStringLiteral("Vlr. Atual"));
    m_contas.fieldByName(QStringLiteral("VLR_JURO")).setDisplayLabel(QStringLiteral("Juros"));
    m_contas.fieldByName(QStringLiteral("VLR_DESC")).setDisplayLabel(QStringLiteral("Desconto"));
    m_contas.fieldByName(QStringLiteral("VLR_ACRESC")).setDisplayLabel(QStringLiteral("Acréscimo"));

    m_taxas.objectName = QStringLiteral("cdsTaxaCartao");
    // TaxaCartao reads this set by position, so the id must stay first and the fee second.
    m_taxas.addField(QStringLiteral("ID_CTAREC"), ftInteger);
    m_taxas.addField(QStringLiteral("VLR_TAXA_CARTAO"), ftCurrency);
}

void TListaRecebimento::Limpa()
{
    for (platform::dataset::ClientDataSet *d : {&m_contas, &m_taxas}) {
        // An open set is closed before it is created anew. Afterwards both sets are active and
        // empty, whichever state they were in.
        if (d->active())
            d->close();
        d->createDataSet();
    }
}

Currency TListaRecebimento::TotalRecebido() const
{
    Currency s;
    const int i = m_contas.fieldByName(QStringLiteral("VLR_RECEB")).index();
    for (int r = 0; r < m_contas.recordCount(); ++r)
        s += m_contas.valueAt(r, i).value<Currency>();
    return s;
}

int TListaRecebimento::TotalItens() const
{
    return m_contas.active() ? m_contas.recordCount() : 0;
}

// Sums the fee column of the list rows. The fees kept by GuardaTaxaCartao live in the other set
// and are not counted here.
Currency TListaRecebimento::TotalTaxas() const
{
    Currency s;
    const int i = m_contas.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).index();
    for (int r = 0; r < m_contas.recordCount(); ++r)
        s += m_contas.valueAt(r, i).value<Currency>();
    return s;
}

void TListaRecebimento::NovaLinha()
{
    m_contas.checkBrowseMode();
    m_contas.append();
}

// Derives discount or surcharge from the received value. With 100.00 plus 5.00 interest the debt
// is 105.00: receiving 95.00 gives a discount of 10.00, receiving 110.00 a surcharge of 5.00.
// False means that the discount was over the limit and not authorised; the row then holds the full
// debt and no discount.
bool TListaRecebimento::CalculaDescontoAcrescimo()
{
    // A first row still being inserted may not be counted yet, so an empty list counts as having
    // no row only outside the insert state.
    if (m_contas.isEmpty() && m_contas.state() != DataSetState::Insert)
        return true;
    emEdicao(m_contas);
    Currency recebido = valor(m_contas, "VLR_RECEB");
    if (recebido < Currency()) {
        recebido = -recebido;
        poe(m_contas, "VLR_RECEB", recebido);
    }
    const Currency devido = valor(m_contas, "VLR_CTAREC") + valor(m_contas, "VLR_JURO");
    if (recebido < devido) {
        poe(m_contas, "VLR_DESC", devido - recebido);
        poe(m_contas, "VLR_ACRESC", Currency());
    } else if (recebido > devido) {
        poe(m_contas, "VLR_ACRESC", recebido - devido);
        poe(m_contas, "VLR_DESC", Currency());
    }
    const Currency desconto = valor(m_contas, "VLR_DESC");
    // desconto / devido × 100 > limite, compared exactly
    if (recebido > Currency() && devido > Currency() &&
        static_cast<__int128>(desconto.raw()) * 100 * Currency::Scale >
            static_cast<__int128>(regras.limiteDesconto.raw()) * devido.raw()) {
        // The supervisor is asked only once the limit is exceeded. Without a callback set, the
        // answer is a refusal.
        if (!(supervisor && supervisor())) {
            poe(m_contas, "VLR_DESC", Currency());
            poe(m_contas, "VLR_RECEB", devido);
            shared::MostraMensagem(kDescontoMaior, MessageKind::Information);
            return false;
        }
    }
    return true;
}

bool TListaRecebimento::DigitaValorRecebido(const QString &texto)
{
    Currency v;
    if (!LeValorDigitado(texto, v)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        return false;
    }
    emEdicao(m_contas);
    poe(m_contas, "VLR_RECEB", v);
    // The result is not passed on: true from this method means that the text was a valid amount.
    // After a refused discount the row already holds the corrected value.
    CalculaDescontoAcrescimo();
    return true;
}

void TListaRecebimento::RecalculaRecebidoPeloDesconto()
{
    // With no discount the received value is left as it stands; otherwise the formula is the same
    // as for a surcharge.
    if (m_contas.isEmpty() || valor(m_contas, "VLR_DESC") == Currency())
        return;
    RecalculaRecebidoPeloAcrescimo();
}

void TListaRecebimento::RecalculaRecebidoPeloAcrescimo()
{
    if (m_contas.isEmpty() && m_contas.state() != DataSetState::Insert)
        return;
    emEdicao(m_contas);
    // Signs are dropped first, so a discount typed as -10.00 still lowers the value: 100.00 + 5.00
    // + 2.00 - 10.00 gives 97.00.
    for (const char *c : {"VLR_JURO", "VLR_ACRESC", "VLR_DESC"})
        poe(m_contas, c, absoluto(valor(m_contas, c)));
    poe(m_contas, "VLR_RECEB",
        valor(m_contas, "VLR_CTAREC") + valor(m_contas, "VLR_JURO") + valor(m_contas, "VLR_ACRESC") -
            valor(m_contas, "VLR_DESC"));
}

void TListaRecebimento::AplicaJuroDigitado()
{
    emEdicao(m_contas);
    poe(m_contas, "VLR_JURO", absoluto(valor(m_contas, "VLR_JURO")));
    const Currency atual = valor(m_contas, "VLR_CTAREC") + valor(m_contas, "VLR_JURO");
    poe(m_contas, "VLR_ATUAL", atual);
    poe(m_contas, "VLR_RECEB", atual - valor(m_contas, "VLR_DESC"));
}

void TListaRecebimento::PreencheValorRecebido()
{
    if (m_contas.isEmpty() && m_contas.state() != DataSetState::Insert)
        return;
    // A value already present is kept; only a zero is replaced by the proposal.
    if (valor(m_contas, "VLR_RECEB") != Currency())
        return;
    emEdicao(m_contas);
    poe(m_contas, "VLR_RECEB",
        regras.receberComJuros ? valor(m_contas, "VLR_ATUAL") : valor(m_contas, "VLR_CTAREC"));
}

bool TListaRecebimento::BotaoOKHabilitado() const
{
    if (!m_contas.active() || (m_contas.isEmpty() && m_contas.state() != DataSetState::Insert))
        return false;
    return valor(m_contas, "VLR_RECEB") > Currency() &&
           m_contas.fieldByName(QStringLiteral("DT_BAIXA")).asDate().isValid();
}

bool TListaRecebimento::DocumentoNaLista(const QString &documento) const
{
    QString d = documento;
    // Apostrophes are removed before the search, so a document handed over in quotes is looked up
    // by its bare text.
    d.remove(QLatin1Char('\''));
    return m_contas.containsText(m_contas.fieldByName(QStringLiteral("DOCUMENTO")).index(), d);
}

bool TListaRecebimento::ExistemClientesDiferentes()
{
    const int i = m_contas.fieldByName(QStringLiteral("ID_CLIENTE")).index();
    QVariant primeiro;
    for (int r = 0; r < m_contas.recordCount(); ++r) {
        const QVariant v = m_contas.valueAt(r, i);
        // Rows without a customer are passed over: 7, null, 7 counts as one customer, while 7,
        // null, 9 gives true.
        if (!v.isValid() || v.isNull())
            continue;
        if (!primeiro.isValid())
            primeiro = v;
        else if (v.toInt() != primeiro.toInt())
            return true;
    }
    return false;
}

void TListaRecebimento::GuardaTaxaCartao(int idContaReceber, Currency taxa)
{
    // A zero or negative fee is ignored and does not erase one kept earlier; RemoveTaxaCartao does
    // that.
    if (taxa <= Currency())
        return;
    if (!m_taxas.active())
        m_taxas.createDataSet();
    // Locating first keeps one row per receivable: a second fee for the same id replaces the
    // first.
    if (m_taxas.locate(QStringLiteral("ID_CTAREC"), idContaReceber))
        m_taxas.edit();
    else {
        m_taxas.append();
        m_taxas.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(idContaReceber);
    }
    m_taxas.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).setAsCurrency(taxa);
    m_taxas.post();
}

void TListaRecebimento::RemoveTaxaCartao(int idContaReceber)
{
    if (m_taxas.active() && m_taxas.locate(QStringLiteral("ID_CTAREC"), idContaReceber))
        m_taxas.deleteRecord();
}

Currency TListaRecebimento::TaxaCartao(int idContaReceber) const
{
    if (!m_taxas.active())
        return {};
    for (int r = 0; r < m_taxas.recordCount(); ++r)
        if (m_taxas.valueAt(r, 0).toInt() == idContaReceber)
            return m_taxas.valueAt(r, 1).value<Currency>();
    return {};
}

Currency TListaRecebimento::TotalProposto(Currency totalFixado) const
{
    if (totalFixado > Currency())
        return totalFixado;
    const Currency taxas = TotalTaxas();
    return taxas > Currency() ? TotalRecebido() - taxas : TotalRecebido();
}

// Cuts the list down to the amount `quanto`. With rows of 100.00, 50.00 and 80.00 and an amount of
// 120.00, the running sum passes it at the second row by 30.00; that row is reduced to 20.00 and
// the third is deleted. An amount equal to the total cuts nothing.
bool TListaRecebimento::RecebimentoParcial(Currency quanto)
{
    m_contas.checkBrowseMode();
    if (quanto > TotalRecebido()) {
        shared::MostraMensagem(kParcialMaior, MessageKind::Information);
        return false;
    }
    if (quanto <= Currency())
        return true;
    const int iRec = m_contas.fieldByName(QStringLiteral("VLR_RECEB")).index();
    Currency soma;
    int corte = -1;
    Currency parte;
    for (int r = 0; r < m_contas.recordCount(); ++r) {
        soma += m_contas.valueAt(r, iRec).value<Currency>();
        if (soma > quanto) {
            const Currency excesso = soma - quanto;
            parte = m_contas.valueAt(r, iRec).value<Currency>() - excesso;
            corte = r;
            // When the amount ends exactly on a row boundary, the row after it would keep nothing.
            // The cut then moves back one: for 100.00 in the same list, the first row stays whole
            // and the rest goes.
            if (parte == Currency() && r > 0) {
                corte = r - 1;
                parte = m_contas.valueAt(corte, iRec).value<Currency>();
            }
            break;
        }
    }
    if (corte < 0)
        return true;
    // `corte` counts from 0 and record numbers from 1.
    m_contas.setRecNo(corte + 1);
    shared::MostraMensagem(
        QStringLiteral("Será feito o recebimento até a conta %1, no valor de %2.")
            .arg(m_contas.fieldByName(QStringLiteral("DOCUMENTO")).asString(), FormataValorVirgula(parte)),
        MessageKind::Information);
    m_contas.edit();
    poe(m_contas, "VLR_RECEB", parte);
    // The discount belonged to the former received value, so it does not stay on the cut row.
    m_contas.fieldByName(QStringLiteral("VLR_DESC")).clear();
    m_contas.post();
    while (m_contas.recordCount() > corte + 1) {
        // Deleting moves the following rows up, so the same position is deleted until only the
        // rows up to the cut remain. The fee goes first, while the id can still be read from the
        // row.
        m_contas.setRecNo(corte + 2);
        RemoveTaxaCartao(int(m_contas.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
        m_contas.deleteRecord();
    }
    m_contas.setRecNo(corte + 1);
    return true;
}

// `total` may be changed for the caller: a negative one becomes zero, and a refused lower one goes
// back to `original`, except under regras.conciliacao, where it stays as typed. While cancelling,
// the negative and zero checks are skipped.
TVerificacaoTotal TListaRecebimento::VerificaTotal(Currency &total, Currency original, bool cancelando)
{
    if (total < Currency() && !cancelando) {
        shared::MostraMensagem(kValorNegativo, MessageKind::Information);
        total = Currency();
        return TVerificacaoTotal::Negativo;
    }
    if (total == Currency() && !cancelando) {
        shared::MostraMensagem(kTotalZero, MessageKind::Warning);
        return TVerificacaoTotal::Zero;
    }
    if (total < original) {
        if (regras.conciliacao && cancelando) {
            total = original;
            return TVerificacaoTotal::Aceito;
        }
        if (regras.receberMenorCalculado) {
            // The answer is kept in a member as well as used here. It is renewed only on this
            // path, so otherwise it still holds the previous answer.
            liberouReceberMenor = supervisor && supervisor();
            if (!liberouReceberMenor) {
                if (!regras.conciliacao)
                    total = original;
                shared::MostraMensagem(kRecebimentoMenor, MessageKind::Information);
                return TVerificacaoTotal::MenorRecusado;
            }
        }
    }
    return TVerificacaoTotal::Aceito;
}

void TListaRecebimento::RemoveLinhasVazias()
{
    m_contas.checkBrowseMode();
    m_contas.first();
    while (!m_contas.eof()) {
        // A row goes when its document is blank or nothing is received on it. Deleting brings the
        // next row into place, so the cursor advances only past rows that are kept.
        if (m_contas.fieldByName(QStringLiteral("DOCUMENTO")).asString().trimmed().isEmpty() ||
            valor(m_contas, "VLR_RECEB") == Currency())
            m_contas.deleteRecord();
        else
            m_contas.next();
    }
}

std::vector<int> TListaRecebimento::IdsListados() const
{
    // Ids come in row order and one per row, so a receivable listed twice appears twice.
    std::vector<int> r;
    const int i = m_contas.fieldByName(QStringLiteral("ID_CTAREC")).index();
    for (int row = 0; row < m_contas.recordCount(); ++row)
        r.push_back(m_contas.valueAt(row, i).toInt());
    return r;
}

} // namespace tavil::backoffice::contas
