/*
 * Keeps the number, series, dates, exit time and seller at the top of the sale window in step with
 * the fields of the current invoice. The series and sellers have to be loaded before MostraEmissao
 * runs, because it looks the invoice's values up in them while copying fields to editors. In the
 * other direction, leaving an editor or picking from a box runs a handler that checks the entry
 * and writes it with GravaCampo; an accepted date or series is followed by MostraCabecalho. The
 * series box and CDSNFVENDA_GEN_ID share their numbering: position r in the box is read as row r
 * of the data set.
 */
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "shared/routines/ui/control_helpers.h"

namespace tavil::backoffice::sale {

// The combo boxes are connected through activated, which Qt emits for a choice by the user and not
// for setCurrentIndex. MostraEmissao and EscolheVendedor can therefore position the boxes without
// writing the invoice's fields or starting the series checks.
TSecaoEmissaoNFVenda::TSecaoEmissaoNFVenda(TFormNFVenda &janela, QWidget *pai, QGridLayout *grade)
    : QObject(&janela), m_janela(janela)
{
    LabelNumeroNF = new QLabel(QStringLiteral("Nº 000000000"), pai);
    LabelNumeroNF->setObjectName(QStringLiteral("LabelNumeroNF"));
    QFont f = LabelNumeroNF->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    LabelNumeroNF->setFont(f);
    LabelSerie = new QLabel(QStringLiteral("Série/Modelo"), pai);
    LabelSerie->setObjectName(QStringLiteral("LabelSerie"));
    dblSerieModelo = new QComboBox(pai);
    dblSerieModelo->setObjectName(QStringLiteral("dblSerieModelo"));
    dblSerieModelo->setFixedWidth(90);
    dblSerieModelo->setToolTip(
        QStringLiteral("Para criar uma nova série e modelo, entre na configuração da nota fiscal "));
    // the series box appears when its label is clicked on a new invoice and hides again once left
    dblSerieModelo->hide();
    LabelSerie->setCursor(Qt::PointingHandCursor);
    KvDBEditDtEmissao = Edit(pai, "KvDBEditDtEmissao", 80);
    KvDBEditDtSaida = Edit(pai, "KvDBEditDtSaida", 80);
    KvDBEditHrSaida = Edit(pai, "KvDBEditHrSaida", 60);
    dblVendedor = new QComboBox(pai);
    dblVendedor->setObjectName(QStringLiteral("dblVendedor"));
    grade->addWidget(LabelNumeroNF, 0, 0);
    grade->addWidget(LabelSerie, 0, 1);
    grade->addWidget(dblSerieModelo, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Emissão"), pai), 0, 3);
    grade->addWidget(KvDBEditDtEmissao, 0, 4);
    grade->addWidget(new QLabel(QStringLiteral("Saída"), pai), 0, 5);
    grade->addWidget(KvDBEditDtSaida, 0, 6);
    grade->addWidget(KvDBEditHrSaida, 0, 7);
    grade->addWidget(new QLabel(QStringLiteral("Vendedor"), pai), 1, 0);
    grade->addWidget(dblVendedor, 1, 1, 1, 2);
    KvDBEditDtEmissao->installEventFilter(this);
    // A QLabel has no clicked signal, so the click on the series label is picked up in
    // eventFilter.
    LabelSerie->installEventFilter(this);
    connect(KvDBEditHrSaida, &QLineEdit::editingFinished, this, &TSecaoEmissaoNFVenda::KvDBEditHoraSaidaExit);
    connect(KvDBEditDtEmissao, &QLineEdit::editingFinished, this,
            &TSecaoEmissaoNFVenda::KvDBEditDtEmissaoExit);
    connect(KvDBEditDtSaida, &QLineEdit::editingFinished, this, &TSecaoEmissaoNFVenda::KvDBEditDtSaidaExit);
    connect(dblSerieModelo, &QComboBox::activated, this, [this] { dblSerieModeloExit(); });
    connect(dblVendedor, &QComboBox::activated, this,
            [this] { m_janela.GravaCampo("ID_VENDEDOR", dblVendedor->currentData()); });
}

bool TSecaoEmissaoNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    // The click counts on release of the left button, and the event ends here.
    if (objeto == LabelSerie && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        LabelSerieClick();
        return true;
    }
    if (objeto != KvDBEditDtEmissao)
        return QObject::eventFilter(objeto, evento);
    // entering the emission date puts the caret at its start
    if (evento->type() == QEvent::FocusIn) {
        // The editor handles the focus first and the caret is moved by a queued call, so it runs
        // after the focus and any mouse click have placed the caret themselves. Moved directly,
        // the caret could be placed again by the rest of that handling.
        const bool r = QObject::eventFilter(objeto, evento);
        QMetaObject::invokeMethod(
            KvDBEditDtEmissao, [e = KvDBEditDtEmissao] { e->setCursorPosition(0); }, Qt::QueuedConnection);
        return r;
    }
    const auto *k = static_cast<QKeyEvent *>(evento);
    // Enter: on to the first line's button while the recipient is closed, else to the exit date.
    if (evento->type() == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // With the recipient closed and the products section present, the focus goes to
        // BitBtnNovo. With the recipient open, or before the products section exists, it goes to
        // the exit date. The key is consumed, so the date is checked when the editor loses the
        // focus.
        const bool destinatarioAberto = m_janela.PanelDestinatario && m_janela.PanelDestinatario->aberta();
        QWidget *proximo = destinatarioAberto || !m_janela.produtos
                               ? static_cast<QWidget *>(KvDBEditDtSaida)
                               : static_cast<QWidget *>(m_janela.produtos->BitBtnNovo);
        shared::FocaControle(proximo);
        return true;
    }
    // F7 opens or closes the recipient.
    if (evento->type() == QEvent::KeyRelease && k->key() == Qt::Key_F7 && m_janela.PanelDestinatario) {
        m_janela.ExpandePainel(m_janela.PanelDestinatario);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// Each item shows column 1 and carries column 0, the value written to ID_VENDEDOR. The blank item
// must stay at index 0: TemVendedor and MostraEmissao take that position to mean no seller.
void TSecaoEmissaoNFVenda::PreencheVendedores()
{
    sale_form::TCadastrosNFVenda(m_janela.conexao()).CarregaVendedores(cdsFuncionario);
    dblVendedor->clear();
    dblVendedor->addItem(QString(), QVariant());
    for (int r = 0; r < cdsFuncionario.recordCount(); ++r)
        dblVendedor->addItem(cdsFuncionario.valueAt(r, 1).toString(), cdsFuncionario.valueAt(r, 0));
}

// Items are added in row order and must not be sorted or filtered afterwards, since MostraEmissao
// and dblSerieModeloExit use the box's index as a row number.
void TSecaoEmissaoNFVenda::PreencheSeries(bool novas)
{
    sale_form::CarregaSeries(m_janela.conexao(), CDSNFVENDA_GEN_ID, novas, m_janela.m_parametros.ambiente);
    dblSerieModelo->clear();
    for (int r = 0; r < CDSNFVENDA_GEN_ID.recordCount(); ++r)
        dblSerieModelo->addItem(CDSNFVENDA_GEN_ID.valueAt(r, 0).toString(), CDSNFVENDA_GEN_ID.valueAt(r, 1));
}

bool TSecaoEmissaoNFVenda::TemVendedor(const QVariant &idVendedor) const
{
    // Index 0 is the blank item and -1 means not found, so a real seller has an index above 0.
    return dblVendedor->findData(idVendedor) > 0;
}

// This moves the box without writing ID_VENDEDOR; a caller that wants the seller on the invoice
// has to write the field itself.
bool TSecaoEmissaoNFVenda::EscolheVendedor(const QVariant &idVendedor)
{
    const int i = dblVendedor->findData(idVendedor);
    if (i < 0)
        return false;
    dblVendedor->setCurrentIndex(i);
    return true;
}

// Copies fields to editors and writes nothing back. It can be called again after any change to the
// header's fields.
void TSecaoEmissaoNFVenda::MostraEmissao()
{
    const int numero = m_janela.Campo("NF_NUMERO").toInt();
    int proxima = numero;
    const QString serie = m_janela.Campo("NF_SERIE").toString().trimmed();
    const QString modelo = m_janela.Campo("NF_MODELO").toString().trimmed();
    // Series and model must both match, compared without surrounding spaces. An invoice with no
    // number yet borrows the next number of its series for the label: with NF_NUMERO 0 and 125 in
    // column 4, the label is made from 125, while with NF_NUMERO 120 it is made from 120.
    for (int r = 0; r < CDSNFVENDA_GEN_ID.recordCount(); ++r)
        if (CDSNFVENDA_GEN_ID.valueAt(r, 2).toString().trimmed() == serie &&
            CDSNFVENDA_GEN_ID.valueAt(r, 3).toString().trimmed() == modelo) {
            dblSerieModelo->setCurrentIndex(r);
            if (numero == 0)
                proxima = CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt();
        }
    LabelNumeroNF->setText(sale_form::RotuloNumeroNF(proxima));
    // When the box has no text, the label keeps what it already shows.
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerie->setText(dblSerieModelo->currentText());
    // A null date becomes an invalid QDate, whose text is empty, so the editor is left blank
    // without a separate test.
    KvDBEditDtEmissao->setText(m_janela.Campo("DT_EMISSAO").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    KvDBEditDtSaida->setText(m_janela.Campo("DT_SAIDA").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QVariant hora = m_janela.Campo("HR_SAIDA");
    KvDBEditHrSaida->setText(hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("HH:mm:ss")));
    // A seller missing from the list falls back to the blank item at index 0.
    const int vendedor = dblVendedor->findData(m_janela.Campo("ID_VENDEDOR"));
    dblVendedor->setCurrentIndex(vendedor < 0 ? 0 : vendedor);
}

// The reading has three outcomes: an invalid text is refused, a valid one with an hour is stored,
// and a valid one without an hour stores null.
void TSecaoEmissaoNFVenda::KvDBEditHoraSaidaExit()
{
    const sale_form::THoraDigitada h = sale_form::LeHoraDigitada(KvDBEditHrSaida->text());
    if (!h.valida) {
        shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
        // The stored hour replaces the refused text before the focus returns, so leaving the
        // editor again reads that hour and does not repeat the warning for the same text.
        const QVariant antes = m_janela.Campo("HR_SAIDA");
        KvDBEditHrSaida->setText(antes.isNull() ? QString()
                                                : antes.toTime().toString(QStringLiteral("HH:mm:ss")));
        KvDBEditHrSaida->setFocus();
        return;
    }
    m_janela.GravaCampo("HR_SAIDA", h.hora ? QVariant(*h.hora) : QVariant());
}

// An empty or unreadable date becomes the server's date, with a warning just for the unreadable
// one. The emission date is settled first and the exit date is then moved up to it if needed, so
// the pair written here is never out of order.
void TSecaoEmissaoNFVenda::KvDBEditDtEmissaoExit()
{
    if (m_janela.dados.estado.bshowing)
        return;
    const QDate hoje = m_janela.dataServidor();
    const QVariant saidaCampo = m_janela.Campo("DT_SAIDA");
    const QDate saida = saidaCampo.isNull() ? QDate() : saidaCampo.toDate();
    const QString texto = KvDBEditDtEmissao->text().trimmed();
    QDate emissao = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!texto.isEmpty() && texto != QLatin1String("/  /") && !emissao.isValid())
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
    if (!emissao.isValid()) {
        emissao = hoje;
    } else {
        // no later than the exit date allows (an exit date before today sets no limit)
        const qint64 dias = saida.isValid() ? hoje.daysTo(saida) : -1;
        // With today 10/05 and exit 15/05, dias is 5 and the typed date is checked against that
        // limit; a refusal gives today. With exit 08/05, dias is -2, and with no exit date it is
        // -1, so the check is skipped.
        if (dias >= 0 &&
            !shared::ValidaDataDigitada(m_janela.m_conexao, emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                        -1, int(dias), true))
            emissao = hoje;
    }
    m_janela.GravaCampo("DT_EMISSAO", emissao.startOfDay());
    // This catches an exit date already in the past: with exit 08/05 and emission 10/05, DT_SAIDA
    // becomes 10/05.
    if (saida.isValid() && saida < emissao) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        m_janela.GravaCampo("DT_SAIDA", emissao.startOfDay());
    }
    m_janela.MostraCabecalho();
}

// Emptying the date also clears the exit hour, which has no meaning without a day. An unreadable
// date returns before MostraCabecalho, so the header is not refreshed over the text still being
// corrected.
void TSecaoEmissaoNFVenda::KvDBEditDtSaidaExit()
{
    if (m_janela.dados.estado.bshowing)
        return;
    const QString texto = KvDBEditDtSaida->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("/  /")) {
        m_janela.GravaCampo("DT_SAIDA", QVariant());
        m_janela.GravaCampo("HR_SAIDA", QVariant());
        m_janela.MostraCabecalho();
        return;
    }
    const QDate saida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!saida.isValid()) {
        // the date is emptied and the text typed stays selected for the user to mend; the hour stays
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
        m_janela.GravaCampo("DT_SAIDA", QVariant());
        KvDBEditDtSaida->setFocus();
        KvDBEditDtSaida->selectAll();
        return;
    }
    m_janela.GravaCampo("DT_SAIDA", saida.startOfDay());
    // The comparison needs an emission date; without one, any valid exit date stands. With
    // emission 12/05 and 10/05 typed, the 10/05 just written is replaced by 12/05 and the focus
    // comes back to the editor.
    const QVariant emissaoCampo = m_janela.Campo("DT_EMISSAO");
    if (!emissaoCampo.isNull() && emissaoCampo.toDate() > saida) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        m_janela.GravaCampo("DT_SAIDA", emissaoCampo.toDate().startOfDay());
        KvDBEditDtSaida->setFocus();
    }
    m_janela.MostraCabecalho();
}

// Also used by dblSerieModeloExit to open the box again after refusing a series.
void TSecaoEmissaoNFVenda::LabelSerieClick()
{
    // the series of a recorded invoice does not change
    if (m_janela.Tag != 0)
        return;
    dblSerieModelo->show();
    dblSerieModelo->setEnabled(true);
    dblSerieModelo->setFocus();
}

// The checks run before the invoice is touched: each early return leaves NF_SERIE and NF_MODELO as
// they were and the box open. The first number is written to the database before the series goes
// to the invoice.
void TSecaoEmissaoNFVenda::dblSerieModeloExit()
{
    const int r = dblSerieModelo->currentIndex();
    if (r < 0 || r >= CDSNFVENDA_GEN_ID.recordCount())
        return;
    // Copied now because CarregaSeries may refill the data set further down, before these values
    // are written to the invoice.
    const QString serie = CDSNFVENDA_GEN_ID.valueAt(r, 2).toString();
    const QString modelo = CDSNFVENDA_GEN_ID.valueAt(r, 3).toString();
    // Model 55 is the electronic invoice, the one model accepted for an issuer in SC. There, a row
    // with model 1 is refused and the box is offered again.
    if (modelo.trimmed() != QLatin1String("55") && m_janela.ufEmitente.toUpper() == QLatin1String("SC")) {
        shared::MostraMensagem(QStringLiteral("Permitido somente NF eletrônica para a UF do emitente."),
                               platform::MessageKind::Information);
        LabelSerieClick();
        shared::FocaControle(dblSerieModelo);
        return;
    }
    // a printed series needs its dot-matrix printer set up for this user; the choice still goes on
    if (modelo.trimmed() != QLatin1String("55") && !m_janela.dados.estado.bshowing) {
        const QString aviso =
            sale_form::AvisoImpressoraSerie(shared::ArquivoIniLocal, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt());
        if (!aviso.isEmpty()) {
            shared::MostraMensagem(aviso, platform::MessageKind::Information);
            dblSerieModelo->setFocus();
        }
    }
    // A next number of 0 marks a series that has not been given its first number yet.
    if (CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt() == 0) {
        // No answer counts as "0", and NumeroInicialSerie decides whether the text is acceptable.
        // A refusal leaves the series unchosen.
        const std::optional<QString> resposta = m_janela.perguntaNumeroSerie();
        const std::optional<int> numero =
            sale_form::NumeroInicialSerie(resposta.value_or(QStringLiteral("0")));
        if (!numero) {
            shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Information);
            dblSerieModelo->setFocus();
            return;
        }
        if (!sale_form::GravaNumeroInicialSerie(m_janela.m_conexao, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt(),
                                                *numero)) {
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Information);
            return;
        }
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        // Brings the number just stored into column 4, where MostraEmissao finds it for an invoice
        // without a number.
        sale_form::CarregaSeries(m_janela.m_conexao, CDSNFVENDA_GEN_ID, m_janela.Tag == 0,
                                 m_janela.m_parametros.ambiente);
    }
    // Both fields are written before the header is refreshed, since MostraEmissao finds the row by
    // the pair.
    m_janela.GravaCampo("NF_SERIE", serie);
    m_janela.GravaCampo("NF_MODELO", modelo);
    m_janela.MostraCabecalho();
    dblSerieModelo->hide();
    // Comes after the box is hidden, because hiding a focused widget makes Qt pass the focus on,
    // and the focus has to end in the nature editor.
    if (m_janela.A1NaoMovimenta()) {
        m_janela.natureza->EditNatOperacao->clear();
        m_janela.natureza->EditNatOperacao->setFocus();
    }
}

} // namespace tavil::backoffice::sale
