/*
 * Builds the totals section on a given widget: a short strip of amounts above a grid of editors
 * that edit or show the header's totals. MostraTotais carries values from the header fields to
 * both groups, and the exit handlers carry typed text the other way: parsed, limited or
 * authorised, written to the header or spread over the lines, then recomputed through the window.
 * The handlers share the window's state, above all cVlrDescAtual, the discount that
 * KvDBEditDescontoExit compares with and falls back to. The event filter must therefore see the
 * focus enter the discount editor before its exit handler runs.
 */
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"

#include <QApplication>

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::sale {

// The window is the QObject parent and deletes the section, so the reference kept in m_janela is
// valid as long as the section is used.
TSecaoTotaisNFVenda::TSecaoTotaisNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela)
{
    Monta(corpo);
}

// Creates the editors in table order and makes the connections at the end. The loops that connect
// copy the editor pointers into their lambdas, so they must run after the tables have filled the
// members.
void TSecaoTotaisNFVenda::Monta(QWidget *secao)
{
    // Leaving the section for another control of the same window (PanelCalculoImpExit).
    connect(qApp, &QApplication::focusChanged, this, [this, secao](QWidget *antes, QWidget *agora) {
        // Both ends of the focus change must exist. When the application loses the focus agora is
        // null, and when a dialog takes it the window differs, so neither case starts the credit
        // limit check.
        if (antes && secao->isAncestorOf(antes) && agora && !secao->isAncestorOf(agora) &&
            agora->window() == secao->window())
            m_janela.VerificaLimiteCreditoAposMudanca();
    });
    auto *coluna = new QVBoxLayout(secao);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    PanelTotal = new QWidget(secao);
    PanelTotal->setObjectName(QStringLiteral("PanelTotal"));
    // Two rows, so that the strip fits the section's width; its amounts are reached by a click, Tab goes on
    // to the section's editors themselves.
    auto *faixa = new QGridLayout(PanelTotal);
    faixa->setContentsMargins(0, 0, 0, 0);
    // The table holds the addresses of the members, so the loop can create each editor and store
    // it in its own pointer. The order gives the object names, KvDBEdit1 to KvDBEdit7.
    const std::pair<QLineEdit **, const char *> faixas[] = {
        {&KvDBEdit1, "Desconto"},       {&KvDBEdit2, "Produtos"}, {&KvDBEdit3, "Serviços"},
        {&KvDBEdit4, "Total"},          {&KvDBEdit5, "Frete"},    {&KvDBEdit6, "Seguro"},
        {&KvDBEdit7, "Outras despesas"}};
    int n = 1;
    for (const auto &[edit, rotulo] : faixas) {
        const QByteArray nome = "KvDBEdit" + QByteArray::number(n++);
        *edit = Edit(PanelTotal, nome.constData(), 90, true);
        (*edit)->setAlignment(Qt::AlignRight);
        (*edit)->installEventFilter(this);
        (*edit)->setFocusPolicy(Qt::ClickFocus);
        // The name above has already advanced n, hence the 2 taken off to get a zero-based index.
        // For KvDBEdit6 n is 7, so i is 5: row 1, label in column 2 and editor in column 3.
        const int i = n - 2, linha = i / 4, col = (i % 4) * 2;
        faixa->addWidget(new QLabel(QString::fromUtf8(rotulo), PanelTotal), linha, col);
        faixa->addWidget(*edit, linha, col + 1);
    }
    // The invoice's total has no typed counterpart in the section, so its strip editor takes no
    // focus and is absent from the event filter's list too.
    KvDBEdit4->setEnabled(false);
    // The four pairs fill columns 0 to 7; the empty column 8 takes the spare width and keeps them
    // to the left.
    faixa->setColumnStretch(8, 1);
    coluna->addWidget(PanelTotal);
    parteAberta = new QWidget(secao);
    parteAberta->setObjectName(QStringLiteral("PanelCalculoImpValores"));
    coluna->addWidget(parteAberta);
    QWidget *corpo = parteAberta;
    auto *g = new QGridLayout(corpo);
    g->setContentsMargins(0, 0, 0, 0);
    struct Celula
    {
        QLineEdit **edit;
        const char *nome;
        const char *rotulo;
        // False creates the editor read-only. For the five ICMS, ICMS ST and IPI editors that is
        // just the starting state, which HabilitaImpostosManuais can lift.
        bool editavel;
    };
    const Celula celulas[] = {{&KvDBEditBaseICMS, "KvDBEditBaseICMS", "Base ICMS", false},
                              {&KvDBEditICMS, "KvDBEditICMS", "Valor ICMS", false},
                              {&KvDBEditBaseICMSSub, "KvDBEditBaseICMSSub", "Base ICMS ST", false},
                              {&KvDBEditICMSSub, "KvDBEditICMSSub", "Valor ICMS ST", false},
                              {&KvDBEditTotalProd, "KvDBEditTotalProd", "Total produtos", true},
                              {&KvDBEditTotalServicos, "KvDBEditTotalServicos", "Total serviços", false},
                              {&KvDBEditFrete, "KvDBEditFrete", "Frete", true},
                              {&KvDBEditSeguro, "KvDBEditSeguro", "Seguro", true},
                              {&KvDBEditDesconto, "KvDBEditDesconto", "Desconto", true},
                              {&KvDBEditOutrasDesp, "KvDBEditOutrasDesp", "Outras despesas", true},
                              {&KvDBEditIPI, "KvDBEditIPI", "Valor IPI", false},
                              {&KvDBEditTotal, "KvDBEditTotal", "Total da nota", false},
                              {&KvDBEdit8, "KvDBEdit8", "Valor FCP ST", false},
                              {&KvDBEdit9, "KvDBEdit9", "FCP ST retido", false},
                              {&KvDBEditBaseISS, "KvDBEditBaseISS", "Base ISS", false},
                              {&KvDBEditVlrISS, "KvDBEditVlrISS", "Valor ISS", false}};
    int i = 0;
    for (const Celula &c : celulas) {
        *c.edit = Edit(corpo, c.nome, 100, !c.editavel);
        (*c.edit)->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), corpo), (i / 6) * 2, i % 6);
        g->addWidget(*c.edit, (i / 6) * 2 + 1, i % 6);
        ++i;
    }
    // The run's figures that no header field holds: the relieved ICMS and the fuel monophase ICMS withheld
    // now (CST 15) and earlier (CST 61), beside the totals.
    const Celula figuras[] = {{&mskedtICMSDesonerado, "mskedtICMSDesonerado", "ICMS desonerado", false},
                              {&mkVLR_ICMS_MONO_RETEN, "mkVLR_ICMS_MONO_RETEN", "ICMS mono. retido", false},
                              {&mkVLR_ICMS_MONO_RET, "mkVLR_ICMS_MONO_RET", "ICMS mono. ret. ant.", false}};
    i = 0;
    for (const Celula &c : figuras) {
        *c.edit = Edit(corpo, c.nome, 100, true);
        (*c.edit)->setAlignment(Qt::AlignRight);
        // These cells run downwards from column 6, two to a column: the second goes to rows 2 and
        // 3 of column 6, the third to rows 0 and 1 of column 7.
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), corpo), (i % 2) * 2, 6 + i / 2);
        g->addWidget(*c.edit, (i % 2) * 2 + 1, 6 + i / 2);
        ++i;
    }
    for (QLineEdit *e : {KvDBEditFrete, KvDBEditSeguro, KvDBEditOutrasDesp})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { KvDBEditValorExit(e); });
    connect(KvDBEditDesconto, &QLineEdit::editingFinished, this, &TSecaoTotaisNFVenda::KvDBEditDescontoExit);
    connect(KvDBEditTotalProd, &QLineEdit::editingFinished, this,
            &TSecaoTotaisNFVenda::KvDBEditTotalProdExit);
    // The products total is left out on purpose of the key rules: its handler also accepts a
    // leading plus or minus sign, which the filter would refuse.
    for (QLineEdit *e : {KvDBEditFrete, KvDBEditSeguro, KvDBEditOutrasDesp, KvDBEditDesconto})
        e->installEventFilter(this);
    for (QLineEdit *e : {KvDBEditBaseICMS, KvDBEditICMS, KvDBEditBaseICMSSub, KvDBEditICMSSub, KvDBEditIPI})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { KvDBEditImpostoManualExit(e); });
}

// Filling is one way: setText does not emit editingFinished, so showing the totals runs none of
// the exit handlers and writes nothing back.
void TSecaoTotaisNFVenda::MostraTotais()
{
    const std::pair<QLineEdit *, const char *> totais[] = {{KvDBEditBaseICMS, "BASEICMS"},
                                                           {KvDBEditICMS, "VLR_ICMS"},
                                                           {KvDBEditBaseICMSSub, "BASEICMSST"},
                                                           {KvDBEditICMSSub, "VLR_ICMS_ST"},
                                                           {KvDBEditTotalProd, "VLR_TOTPROD"},
                                                           {KvDBEditTotalServicos, "VLR_TOTSERV"},
                                                           {KvDBEditFrete, "VLR_FRETE"},
                                                           {KvDBEditSeguro, "VLR_SEGURO"},
                                                           {KvDBEditDesconto, "VLR_DESC"},
                                                           {KvDBEditOutrasDesp, "VLR_DESP"},
                                                           {KvDBEditIPI, "VLR_IPI"},
                                                           {KvDBEditTotal, "VLR_TOTAL"},
                                                           {KvDBEdit8, "VLR_FCP_ST"},
                                                           {KvDBEdit9, "VLR_FCP_ST_RET"},
                                                           {KvDBEditBaseISS, "BASEISS"},
                                                           {KvDBEditVlrISS, "VLR_ISS"}};
    for (const auto &[e, campo] : totais)
        e->setText(TextoMoeda(m_janela.Campo(campo)));
    // The strip repeats seven of the header fields above, so it must be refreshed in the same call
    // to agree with the section's editors.
    const std::pair<QLineEdit *, const char *> faixa[] = {
        {KvDBEdit1, "VLR_DESC"},  {KvDBEdit2, "VLR_TOTPROD"}, {KvDBEdit3, "VLR_TOTSERV"},
        {KvDBEdit4, "VLR_TOTAL"}, {KvDBEdit5, "VLR_FRETE"},   {KvDBEdit6, "VLR_SEGURO"},
        {KvDBEdit7, "VLR_DESP"}};
    for (const auto &[e, campo] : faixa)
        e->setText(TextoMoeda(m_janela.Campo(campo)));
    // These three come from the sums kept in the window's state, so they are as recent as the last
    // computation that filled them.
    const auto &somas = m_janela.dados.estado.somasImpostos;
    mskedtICMSDesonerado->setText(shared::FormataMoeda(false, somas.icmsDesonerado));
    mkVLR_ICMS_MONO_RETEN->setText(shared::FormataMoeda(false, somas.monofasicoRetido));
    mkVLR_ICMS_MONO_RET->setText(shared::FormataMoeda(false, somas.monofasicoRetidoAnterior));
}

void TSecaoTotaisNFVenda::MostraFaixaTotais(bool secaoAberta)
{
    PanelTotal->setVisible(!secaoAberta);
}

// The section is expanded before the focus is moved, because the target editor lives in the part
// that is hidden while the section is closed.
void TSecaoTotaisNFVenda::EntraFaixaTotais(QLineEdit *faixa)
{
    if (!m_janela.PanelCalculoImp->aberta())
        m_janela.ExpandePainel(m_janela.PanelCalculoImp);
    m_janela.DestacaPainel(m_janela.PanelCalculoImp);
    // An editor without a counterpart gives a null pointer, and the focus then stays where it is.
    QLineEdit *principal = faixa == KvDBEdit1   ? KvDBEditDesconto
                           : faixa == KvDBEdit2 ? KvDBEditTotalProd
                           : faixa == KvDBEdit3 ? KvDBEditTotalServicos
                           : faixa == KvDBEdit5 ? KvDBEditFrete
                           : faixa == KvDBEdit6 ? KvDBEditSeguro
                           : faixa == KvDBEdit7 ? KvDBEditOutrasDesp
                                                : nullptr;
    if (principal && principal->isEnabled())
        principal->setFocus(Qt::OtherFocusReason);
}

bool TSecaoTotaisNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    for (QLineEdit *faixa : {KvDBEdit1, KvDBEdit2, KvDBEdit3, KvDBEdit5, KvDBEdit6, KvDBEdit7})
        if (objeto == faixa &&
            (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress)) {
            EntraFaixaTotais(faixa);
            // The press is consumed, so the strip editor does not handle a click after the focus
            // has gone to the section's editor. A focus event still goes on to the strip editor,
            // which has to update its own state.
            return evento->type() == QEvent::MouseButtonPress;
        }
    if (evento->type() == QEvent::KeyPress && (objeto == KvDBEditFrete || objeto == KvDBEditSeguro ||
                                               objeto == KvDBEditOutrasDesp || objeto == KvDBEditDesconto)) {
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        // Keys with no text, such as the arrows, and control characters such as Backspace pass. Of
        // the visible characters, digits and the comma pass, so a typed "1.5" loses its dot and
        // becomes "15".
        if (t.size() == 1 && t.at(0) >= u' ' && !t.at(0).isDigit() && t.at(0) != u',') {
            // The discount takes a minus while its text has none: in "-5" a second minus is
            // refused.
            const bool menos = objeto == KvDBEditDesconto && t.at(0) == u'-' &&
                               !static_cast<QLineEdit *>(objeto)->text().contains(u'-');
            if (!menos)
                return true;
        }
    } else if (evento->type() == QEvent::FocusIn && objeto == KvDBEditDesconto)
        KvDBEditDescontoEnter();
    return QObject::eventFilter(objeto, evento);
}

// Serves three editors; whichever is neither freight nor insurance is taken as the other expenses,
// so connecting another editor here would write to VLR_DESP.
void TSecaoTotaisNFVenda::KvDBEditValorExit(QLineEdit *editor)
{
    const char *campo = editor == KvDBEditFrete    ? "VLR_FRETE"
                        : editor == KvDBEditSeguro ? "VLR_SEGURO"
                                                   : "VLR_DESP";
    // A null field counts as zero, so leaving an untouched empty amount is not seen as a change.
    const Currency antes =
        m_janela.Campo(campo).isNull() ? Currency() : m_janela.Campo(campo).value<Currency>();
    const sale_form::TValorCabecalho v = sale_form::LimitaValorCabecalho(LeMoeda(editor->text()));
    if (v.invalido)
        shared::MostraMensagem(QStringLiteral("Valor inválido."), platform::MessageKind::Information);
    // The limiter's result is written even after the message, and the editor is rewritten from it,
    // so field and screen end up with the same amount whatever was typed.
    m_janela.GravaCampo(campo, QVariant::fromValue(v.valor));
    editor->setText(TextoMoeda(QVariant::fromValue(v.valor)));
    if (v.valor != antes)
        m_janela.CalculaCreditoSimplesNacional();
}

// Called by the event filter when the discount editor gets the focus. It reads the field and not
// the text, so it records the last accepted discount.
void TSecaoTotaisNFVenda::KvDBEditDescontoEnter()
{
    m_janela.dados.estado.cVlrDescAtual =
        m_janela.Campo("VLR_DESC").isNull() ? Currency() : m_janela.Campo("VLR_DESC").value<Currency>();
}

void TSecaoTotaisNFVenda::KvDBEditDescontoExit()
{
    const Currency antes = m_janela.dados.estado.cVlrDescAtual;
    const Currency total =
        m_janela.Campo("VLR_TOTPROD").isNull() ? Currency() : m_janela.Campo("VLR_TOTPROD").value<Currency>();
    // The products total is passed along because a discount typed as a percent needs it as its
    // base.
    const Currency desconto = sale_form::DescontoDigitado(KvDBEditDesconto->text(), total);
    // The field is restored before the focus returns, because the returning focus runs
    // KvDBEditDescontoEnter, which reads that field again. In the other order it would remember a
    // value not yet restored.
    auto recusa = [this, antes] {
        m_janela.GravaCampo("VLR_DESC", QVariant::fromValue(antes));
        KvDBEditDesconto->setText(TextoMoeda(QVariant::fromValue(antes)));
        KvDBEditDesconto->setFocus();
    };
    // A discount of zero skips both authorisations, so removing a discount asks for no password.
    if (desconto > Currency()) {
        // the manager's ceiling over the lines' original products total
        const Currency original = shared::TotalProdutosOriginal(m_janela.dados.cdsNFV_Item);
        // What the lines already lost against their original prices counts too. With an original
        // total of 1000, a present total of 950 and 30 typed, the manager's check gets 30 + 50 =
        // 80 over 1000.
        if (!shared::AutorizaDescontoGerente(desconto + (original - total), original)) {
            recusa();
            return;
        }
        // Amounts are compared in whole cents, so leaving the editor with the same discount does
        // not ask for the password again.
        if (m_janela.m_parametros.bloqueiaDescontoPromocao && desconto.rounded(2) != antes.rounded(2)) {
            shared::MostraMensagem(
                QStringLiteral(
                    "A opção \"Bloquear desconto em itens na promoção\" está ativada, dessa forma só "
                    "permite efetuar desconto na venda sob senha do supervisor."),
                platform::MessageKind::Warning);
            // A window with no password callback set counts as a refusal.
            if (!m_janela.pedeSenhaSupervisor || !m_janela.pedeSenhaSupervisor()) {
                recusa();
                return;
            }
        }
    }
    m_janela.GravaCampo("VLR_DESC", QVariant::fromValue(desconto));
    KvDBEditDesconto->setText(TextoMoeda(QVariant::fromValue(desconto)));
    if (desconto.rounded(2) != antes.rounded(2)) {
        // Enter finishes the editing while the focus stays, so this handler can run again without
        // a new focus entry. With the remembered discount updated, that second run finds no change
        // and does not spread it twice.
        m_janela.dados.estado.cVlrDescAtual = desconto;
        sale_form::RateiaDescontoNosItens(m_janela.dados, desconto);
        m_janela.CalculaCreditoSimplesNacional();
    }
}

void TSecaoTotaisNFVenda::KvDBEditTotalProdExit()
{
    // The editing also finishes when nothing was typed, so text equal to the formatted field is
    // left alone.
    const QString digitado = KvDBEditTotalProd->text().trimmed();
    const QVariant atual = m_janela.Campo("VLR_TOTPROD");
    if (digitado == TextoMoeda(atual))
        return;
    // the typed text never becomes the field: the lines change and the totals are computed again
    const QString moduloAntes = shared::ModuloAtual;
    // ModuloAtual is shared outside this class, so it is changed just for the call below. Abort is
    // caught, which lets the restoring line run after a refusal too.
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    bool aplicado = true;
    try {
        // "1.234,56" is read without its thousands dots
        const bool comSinal = digitado.startsWith(QLatin1Char('+')) || digitado.startsWith(QLatin1Char('-'));
        // Signed text goes through as typed: "-2.5" keeps its dot, while an unsigned "1.234,56"
        // becomes "1234,56".
        shared::AplicaPercentualTotalProdutos(m_janela.dados.CDSNFVENDA, m_janela.dados.cdsNFV_Item,
                                              comSinal ? digitado
                                                       : QString(digitado).remove(QLatin1Char('.')));
    } catch (const platform::dataset::Abort &) {
        aplicado = false;
    }
    shared::ModuloAtual = moduloAntes;
    // Puts back the total read before the lines changed; the new one appears when MostraTotais
    // next runs.
    KvDBEditTotalProd->setText(TextoMoeda(atual));
    // After a refusal the user is returned to the editor, with no recomputation and no new
    // instalments.
    if (!aplicado) {
        KvDBEditTotalProd->setFocus();
        return;
    }
    // the plan splits the instalments again when the invoice's total is not its current line's
    const ClientDataSet &linhas = m_janela.dados.cdsNFV_Item;
    const ClientDataSet &parcelas = m_janela.dados.CDSCONTA_RECEBER;
    // Decided before the recomputation below and acted on after it. With a header total of 300 and
    // a current line of 100 the instalments are redone; with a single line of 300 they are not.
    const bool refaz = parcelas.active() && !parcelas.isEmpty() && !linhas.isEmpty() &&
                       m_janela.dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency() !=
                           linhas.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency();
    m_janela.CalculaCreditoSimplesNacional();
    if (refaz)
        m_janela.RefazParcelasPeloPlano();
}

namespace {

// The complementary invoice's tax editors: the header field and the line field it is copied to.
struct TImpostoManual
{
    // The names differ for the bases, BASEICMS against VLR_BC_ICMS for example, and are the same
    // on both sides for the amounts.
    const char *cabecalho, *linha;
};

} // namespace

// The flag is read at the moment of the call, so this has to be called again after
// bCamposImpostosManual changes.
void TSecaoTotaisNFVenda::HabilitaImpostosManuais()
{
    const bool manual = m_janela.dados.estado.bCamposImpostosManual;
    for (QLineEdit *e : {KvDBEditBaseICMS, KvDBEditICMS, KvDBEditBaseICMSSub, KvDBEditICMSSub, KvDBEditIPI})
        e->setReadOnly(!manual);
}

void TSecaoTotaisNFVenda::KvDBEditImpostoManualExit(QLineEdit *editor)
{
    // The handler stays connected on every kind of invoice, so the flag is tested here as well as
    // in the read-only state. Nothing is written while bshowing is set.
    if (!m_janela.dados.estado.bCamposImpostosManual || m_janela.dados.estado.bshowing)
        return;
    const TImpostoManual campo = editor == KvDBEditBaseICMS ? TImpostoManual{"BASEICMS", "VLR_BC_ICMS"}
                                 : editor == KvDBEditICMS   ? TImpostoManual{"VLR_ICMS", "VLR_ICMS"}
                                 : editor == KvDBEditBaseICMSSub
                                     ? TImpostoManual{"BASEICMSST", "VLR_BC_ICMS_ST"}
                                 : editor == KvDBEditICMSSub ? TImpostoManual{"VLR_ICMS_ST", "VLR_ICMS_ST"}
                                                             : TImpostoManual{"VLR_IPI", "VLR_IPI"};
    const Currency valor = sale_form::LimitaValorCabecalho(LeMoeda(editor->text())).valor;
    m_janela.GravaCampo(campo.cabecalho, QVariant::fromValue(valor));
    ClientDataSet &l = m_janela.dados.cdsNFV_Item;
    // The amount goes to the line the dataset stands on, inside an edit and post pair; with no
    // lines just the header receives it.
    if (!l.isEmpty()) {
        l.edit();
        l.fieldByName(QString::fromLatin1(campo.linha)).setAsCurrency(valor);
        l.post();
    }
    // Leads the typing from the ICMS amount to the ST base and on to the ST amount; the other
    // editors keep the usual order.
    if (editor == KvDBEditICMS)
        KvDBEditBaseICMSSub->setFocus();
    else if (editor == KvDBEditBaseICMSSub)
        KvDBEditICMSSub->setFocus();
    m_janela.CalculaImpostos();
}

} // namespace tavil::backoffice::sale
