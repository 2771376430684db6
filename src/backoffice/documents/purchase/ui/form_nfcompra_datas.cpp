/*
 * Builds the access-key and rural-producer controls of the purchase header and checks what is
 * typed in them and in the date fields. The exit handlers read the edit's text, write the accepted
 * or replacement value to the header through dados, and put the focus back when something is
 * wrong. FiltraTeclaDatas sees events first, to close the producer panel and to clean a pasted
 * key. The controls must be built before the other methods run, as these use them without a null
 * check.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

#include <QClipboard>

#include "backoffice/documents/purchase/rules/datas_chave_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- building ------------------------------------------------------------------------------------------

void TFormNFCompra::MontaCabecalhoChave(QWidget *c)
{
    auto *rotulo = new QLabel(QStringLiteral("Chave de acesso"), c);
    rotulo->setGeometry(4, 42, 98, 21);
    C4DBEditNFE_ORIGEM = new platform::ui::DBEdit(c);
    C4DBEditNFE_ORIGEM->setObjectName(QStringLiteral("C4DBEditNFE_ORIGEM"));
    C4DBEditNFE_ORIGEM->setDataSource(dsNFCompra);
    C4DBEditNFE_ORIGEM->setDataField(QStringLiteral("NFE_ORIGEM"));
    C4DBEditNFE_ORIGEM->setGeometry(104, 42, 300, 21);
    // An access key has 44 digits. Since a longer paste would be cut here, separators have to be
    // removed from the clipboard before the edit receives it.
    C4DBEditNFE_ORIGEM->setMaxLength(44);
    BitBtnValidarChaveNFE = new QPushButton(QStringLiteral("✓"), c);
    BitBtnValidarChaveNFE->setObjectName(QStringLiteral("BitBtnValidarChaveNFE"));
    BitBtnValidarChaveNFE->setToolTip(QStringLiteral("Validar chave"));
    BitBtnValidarChaveNFE->setGeometry(406, 42, 24, 21);
    // Starts disabled and then follows the text: each change, typed or loaded, asks ChaveCompleta
    // again.
    BitBtnValidarChaveNFE->setEnabled(false);
    connect(BitBtnValidarChaveNFE, &QPushButton::clicked, this, &TFormNFCompra::BitBtnValidarChaveNFEClick);
    connect(C4DBEditNFE_ORIGEM, &QLineEdit::textChanged, this,
            [this](const QString &t) { BitBtnValidarChaveNFE->setEnabled(ChaveCompleta(t)); });
    BitBtnPR = new QPushButton(QStringLiteral("Prod. Rural"), c);
    BitBtnPR->setObjectName(QStringLiteral("BitBtnPR"));
    BitBtnPR->setToolTip(QStringLiteral("Dados Produtor Rural"));
    BitBtnPR->setGeometry(256, 15, 82, 23);
    connect(BitBtnPR, &QPushButton::clicked, this, &TFormNFCompra::BitBtnPRClick);
    // the producer's own invoice, a pop-up panel over the window
    pnlProdutorRural = new QFrame(this);
    pnlProdutorRural->setObjectName(QStringLiteral("pnlProdutorRural"));
    static_cast<QFrame *>(pnlProdutorRural)->setFrameShape(QFrame::Box);
    pnlProdutorRural->setAutoFillBackground(true);
    pnlProdutorRural->resize(300, 64);
    auto *titulo = new QLabel(QStringLiteral("Produtor Rural"), pnlProdutorRural);
    titulo->move(6, 4);
    auto *fecha = new QLabel(QStringLiteral("X"), pnlProdutorRural);
    fecha->setObjectName(QStringLiteral("lblFecharProdutorRural"));
    fecha->move(284, 4);
    // A QLabel has no clicked signal, so the press is caught by the event filter; FiltraTeclaDatas
    // recognises the label by its object name, which must stay the same in both places.
    fecha->installEventFilter(this);
    // Creates one caption and its bound edit on the panel, so the fields differ only in name,
    // column, position and maximum length.
    auto campo = [this](const char *nome, const char *campo, const QString &texto, int x, int largura,
                        int tamanho) {
        auto *l = new QLabel(texto, pnlProdutorRural);
        l->move(x, 20);
        auto *e = new platform::ui::DBEdit(pnlProdutorRural);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(dsNFCompra);
        e->setDataField(QString::fromLatin1(campo));
        e->setGeometry(x, 36, largura, 21);
        e->setMaxLength(tamanho);
        return e;
    };
    DBEditPR_NF_SERIE = campo("DBEditPR_NF_SERIE", "PR_NF_SERIE", QStringLiteral("Série"), 6, 40, 3);
    DBEditPR_NF_MODELO = campo("DBEditPR_NF_MODELO", "PR_NF_MODELO", QStringLiteral("Modelo"), 52, 44, 2);
    DBEditPR_ANO_MES = campo("DBEditPR_ANO_MES", "PR_ANO_MES", QStringLiteral("Mês/Ano"), 102, 64, 7);
    // The mask keeps the slash in the text even when nothing is typed, so an empty field reads as
    // "/" and not as an empty string. PrAnoMesExit depends on this.
    DBEditPR_ANO_MES->setInputMask(QStringLiteral("99/9999;_"));
    DBEditPR_NF_NUMERO = campo("DBEditPR_NF_NUMERO", "PR_NF_NUMERO", QStringLiteral("Número"), 172, 100, 9);
    shared::AtivaEntradaNumerica(DBEditPR_NF_NUMERO);
    pnlProdutorRural->hide();
}

// --- dates ---------------------------------------------------------------------------------------------

void TFormNFCompra::DtEmissaoExit()
{
    // Only the first ten characters are read, the length of dd/mm/yyyy, so a time shown after the
    // date does not disturb the parsing.
    const std::optional<QDate> digitada = DataDigitada(DBEditDT_EMISSAO->text().left(10));
    // An electronic invoice may keep its issue date blank, and then the header is not touched. In
    // the other cases a valid date is stored at midnight, and a blank or impossible one is
    // replaced by the server's date.
    if (!(bNFC_Eletronica && QString(DBEditDT_EMISSAO->text()).remove(u'/').trimmed().isEmpty()))
        dados.GravaCampoCabecalho("DT_EMISSAO",
                                  digitada ? QDateTime(*digitada, QTime())
                                           : shared::LeDataHoraServidor(&m_conexao, u'D').toDateTime());
    DBEditDT_EMISSAO->reset();
    const auto &cab = dados.CDSNFCOMPRA();
    const auto &entrada = cab.fieldByName(QStringLiteral("DT_ENTRADA"));
    const auto &emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO"));
    // The comparison uses the stored values and needs both dates. It only warns and returns the
    // focus; the issue date just written stays in the header.
    if (!entrada.isNull() && !emissao.isNull() &&
        DatasInvertidas(emissao.asDateTime().date(), entrada.asDateTime().date())) {
        shared::MostraMensagem(kDatasInvertidas, platform::MessageKind::Information);
        DBEditDT_EMISSAO->setFocus();
    }
}

void TFormNFCompra::DtEntradaExit()
{
    const auto &cab = dados.CDSNFCOMPRA();
    const QString texto = DBEditDT_ENTRADA->text().left(10);
    // The separators are removed first because an edit with nothing typed can still hold its
    // slashes. A blank entry date is allowed, and the entry hour is cleared with it since it has
    // no meaning alone.
    if (QString(texto).remove(u'/').trimmed().isEmpty()) {
        dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
        dados.GravaCampoCabecalho("HR_ENTRADA", QVariant());
        DBEditDT_ENTRADA->reset();
        return;
    }
    if (!DataDigitada(texto)) {
        // 31/02: refused, and the field stays empty
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
        dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
        DBEditDT_ENTRADA->reset();
        DBEditDT_ENTRADA->selectAll();
        return;
    }
    dados.GravaCampoCabecalho("DT_ENTRADA", QDateTime(*DataDigitada(texto), QTime()));
    DBEditDT_ENTRADA->reset();
    // As with the issue date, an inverted pair is reported but the entry date has already been
    // stored.
    const auto &emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO"));
    if (!emissao.isNull() && DatasInvertidas(emissao.asDateTime().date(), *DataDigitada(texto))) {
        shared::MostraMensagem(kDatasInvertidas, platform::MessageKind::Information);
        DBEditDT_ENTRADA->setFocus();
    }
}

void TFormNFCompra::HrEntradaExit()
{
    const QString texto = DBEditHR_ENTRADA->text();
    if (QString(texto).remove(u':').trimmed().isEmpty()) {
        // On an electronic invoice a blank hour also clears the entry date, so the two are either
        // both present or both empty. On other invoices a blank hour changes nothing here.
        if (bNFC_Eletronica) {
            dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
            dados.GravaCampoCabecalho("HR_ENTRADA", QVariant());
        }
        return;
    }
    // An impossible hour is replaced by the server's current time, and the focus returns so the
    // user can correct it. A valid hour needs no action in this handler.
    if (!HoraDigitadaValida(texto)) {
        shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
        dados.GravaCampoCabecalho("HR_ENTRADA",
                                  shared::LeDataHoraServidor(&m_conexao, u'H').toDateTime().time());
        DBEditHR_ENTRADA->reset();
        DBEditHR_ENTRADA->setFocus();
    }
}

// --- access key -----------------------------------------------------------------------------------------

void TFormNFCompra::ChaveExit()
{
    // The rejected text stays in the edit for correction; nothing is cleared.
    if (!ChaveDigitadaValida(C4DBEditNFE_ORIGEM->text())) {
        shared::MostraMensagem(kChaveInvalida, platform::MessageKind::Information);
        C4DBEditNFE_ORIGEM->setFocus();
    }
}

void TFormNFCompra::BitBtnValidarChaveNFEClick()
{
    // Works on the cleaned key, so separators in the edit matter neither to the choice of page nor
    // to the clipboard. When there is no page for the key, the click does nothing.
    const QString chave = ChaveColada(C4DBEditNFE_ORIGEM->text());
    const std::optional<QString> pagina = PaginaConsultaChave(chave);
    if (!pagina)
        return;
    // The clipboard is filled before the message and the browser, because the message tells the
    // user to paste the key there.
    QApplication::clipboard()->setText(chave);
    shared::MostraMensagem(QStringLiteral("O navegador padrão será aberto.\rUtilize a opção colar (ctrl-v) no campo "
                                          "\"Chave de Acesso da NF-e ou CT-e\""),
                           platform::MessageKind::Information);
    abreUrl(*pagina);
}

// --- producer reference ---------------------------------------------------------------------------------

void TFormNFCompra::BitBtnPRClick()
{
    // just above the button, 6 pixels between (below it where the window has no room above)
    const QPoint p = BitBtnPR->mapTo(this, QPoint(0, 0));
    // With the button at y 100 and the panel 64 high, 100 - 64 - 6 gives 30 and the panel goes
    // there. With the button at y 50 the result is -20, so it goes below instead, at 50 + 23 + 6 =
    // 79.
    const int acima = p.y() - pnlProdutorRural->height() - 6;
    // The right edges are aligned, and the left one never passes the window's border: a button at
    // window x 256, 82 wide, puts the 300-wide panel at 38.
    pnlProdutorRural->move(std::max(0, p.x() + BitBtnPR->width() - pnlProdutorRural->width()),
                           acima >= 0 ? acima : p.y() + BitBtnPR->height() + 6);
    pnlProdutorRural->show();
    // The panel is a child of the window like its other sections, so it has to be raised to lie
    // over them.
    pnlProdutorRural->raise();
    DBEditPR_NF_SERIE->setFocus();
}

void TFormNFCompra::PrAnoMesEnter()
{
    // Suggests the month and year only when the producer's invoice has a number, the period is
    // still blank and an issue date exists. A period already stored is never overwritten.
    if (!dados.CampoCabecalho("PR_NF_NUMERO").isEmpty() &&
        dados.CampoCabecalho("PR_ANO_MES").remove(u'/').trimmed().isEmpty()) {
        const auto &emissao = dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO"));
        if (!emissao.isNull())
            DBEditPR_ANO_MES->setText(AnoMesProdutorPadrao(emissao.asDateTime().date()));
    }
}

bool TFormNFCompra::PrAnoMesExit()
{
    const auto &emissao = dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO"));
    // Without an issue date the current year takes its place in the validation.
    const int anoEmissao = emissao.isNull() ? agora().date().year() : emissao.asDateTime().date().year();
    QString texto = DBEditPR_ANO_MES->text();
    // An untouched mask comes back as a lone slash and is turned into an empty string before
    // validation. A partly filled one keeps its digits and is judged as typed.
    if (texto.remove(u'_').trimmed() == QLatin1String("/"))
        texto.clear();
    if (AnoMesProdutorValido(texto, anoEmissao, agora().date().year()))
        return true;
    // The false result tells the caller that the period was refused and the focus is back on it.
    shared::MostraMensagem(QStringLiteral("Data inválida."), platform::MessageKind::Warning);
    DBEditPR_ANO_MES->setFocus();
    return false;
}

// --- keys and focus -------------------------------------------------------------------------------------

bool TFormNFCompra::FiltraTeclaDatas(QObject *objeto, QEvent *evento)
{
    // The press is consumed, since the label has nothing else to do with it.
    if (evento->type() == QEvent::MouseButtonPress && objeto && objeto->objectName() ==
                                                                  QLatin1String("lblFecharProdutorRural")) {
        pnlProdutorRural->hide();
        return true;
    }
    if (objeto != C4DBEditNFE_ORIGEM)
        return false;
    // Ctrl+V, or a mouse button (the context menu's or the middle button's paste): the clipboard's text is
    // replaced by its digits before the edit pastes it
    const bool colar = (evento->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste)) ||
                       evento->type() == QEvent::MouseButtonPress;
    if (colar) {
        QClipboard *area = QApplication::clipboard();
        // The clipboard is rewritten only when cleaning changes it, which spares other programs a
        // needless change notice.
        if (!area->text().isEmpty() && area->text() != ChaveColada(area->text()))
            area->setText(ChaveColada(area->text()));
    }
    // Returning false lets the edit perform its own paste, now from the digits.
    return false;
}

} // namespace tavil::backoffice::purchase_form
