/*
 * Looks after the purchase header's issue and entry dates, entry time, access key and rural
 * producer reference. The edits are bound to the header dataset; Sai runs a check when one of them
 * loses focus, and the check stores a corrected value or warns and takes the focus back. Entra
 * prepares a field on arrival, while Filtra and FiltraTecla deal with mouse and key events before
 * the edits see them. The constructor builds the key field and the producer panel, and MontaDatas
 * builds the date fields, so it has to run before the date checks are used.
 */
#include "backoffice/documents/purchase/ui/secao_datas_chave_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"

#include <QClipboard>

#include "backoffice/documents/purchase/rules/datas_chave_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

TSecaoDatasChaveNFCompra::TSecaoDatasChaveNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    MontaChave(corpo);
}

// --- building ------------------------------------------------------------------------------------------

void TSecaoDatasChaveNFCompra::MontaChave(QWidget *c)
{
    auto *rotulo = new QLabel(QStringLiteral("Chave de acesso"), c);
    rotulo->setGeometry(4, 42, 98, 21);
    C4DBEditNFE_ORIGEM = new platform::ui::DBEdit(c);
    C4DBEditNFE_ORIGEM->setObjectName(QStringLiteral("C4DBEditNFE_ORIGEM"));
    C4DBEditNFE_ORIGEM->setDataSource(m_dsNFCompra);
    C4DBEditNFE_ORIGEM->setDataField(QStringLiteral("NFE_ORIGEM"));
    C4DBEditNFE_ORIGEM->setGeometry(104, 42, 300, 21);
    // An NF-e access key has 44 digits.
    C4DBEditNFE_ORIGEM->setMaxLength(44);
    BitBtnValidarChaveNFE = new QPushButton(QStringLiteral("✓"), c);
    BitBtnValidarChaveNFE->setObjectName(QStringLiteral("BitBtnValidarChaveNFE"));
    BitBtnValidarChaveNFE->setToolTip(QStringLiteral("Validar chave"));
    BitBtnValidarChaveNFE->setGeometry(406, 42, 24, 21);
    BitBtnValidarChaveNFE->setEnabled(false);
    connect(BitBtnValidarChaveNFE, &QPushButton::clicked, this,
            &TSecaoDatasChaveNFCompra::BitBtnValidarChaveNFEClick);
    // textChanged also fires for text set by the program, so a key loaded from the header enables
    // the button just as a typed one does.
    connect(C4DBEditNFE_ORIGEM, &QLineEdit::textChanged, this,
            [this](const QString &t) { BitBtnValidarChaveNFE->setEnabled(ChaveCompleta(t)); });
    BitBtnPR = new QPushButton(QStringLiteral("Prod. Rural"), c);
    BitBtnPR->setObjectName(QStringLiteral("BitBtnPR"));
    BitBtnPR->setToolTip(QStringLiteral("Dados Produtor Rural"));
    BitBtnPR->setGeometry(256, 15, 82, 23);
    connect(BitBtnPR, &QPushButton::clicked, this, &TSecaoDatasChaveNFCompra::BitBtnPRClick);
    // the producer's own invoice, a pop-up panel over the window
    pnlProdutorRural = new QFrame(&m_janela);
    pnlProdutorRural->setObjectName(QStringLiteral("pnlProdutorRural"));
    static_cast<QFrame *>(pnlProdutorRural)->setFrameShape(QFrame::Box);
    // A child widget does not paint its background by default, and the window's controls would
    // show through the panel.
    pnlProdutorRural->setAutoFillBackground(true);
    pnlProdutorRural->resize(300, 64);
    auto *titulo = new QLabel(QStringLiteral("Produtor Rural"), pnlProdutorRural);
    titulo->move(6, 4);
    auto *fecha = new QLabel(QStringLiteral("X"), pnlProdutorRural);
    fecha->setObjectName(QStringLiteral("lblFecharProdutorRural"));
    fecha->move(284, 4);
    // A QLabel has no clicked signal, so the press is caught by the window's event filter and
    // recognised in Filtra by this object name. Renaming the label in one place alone would stop
    // the panel from closing.
    fecha->installEventFilter(&m_janela);
    // Creates one captioned edit of the panel, bound to the same header record as the rest of the
    // section, so the panel needs no load or save step of its own.
    auto campo = [this](const char *nome, const char *campo, const QString &texto, int x, int largura,
                        int tamanho) {
        auto *l = new QLabel(texto, pnlProdutorRural);
        l->move(x, 20);
        auto *e = new platform::ui::DBEdit(pnlProdutorRural);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(m_dsNFCompra);
        e->setDataField(QString::fromLatin1(campo));
        e->setGeometry(x, 36, largura, 21);
        e->setMaxLength(tamanho);
        return e;
    };
    DBEditPR_NF_SERIE = campo("DBEditPR_NF_SERIE", "PR_NF_SERIE", QStringLiteral("Série"), 6, 40, 3);
    DBEditPR_NF_MODELO = campo("DBEditPR_NF_MODELO", "PR_NF_MODELO", QStringLiteral("Modelo"), 52, 44, 2);
    DBEditPR_ANO_MES = campo("DBEditPR_ANO_MES", "PR_ANO_MES", QStringLiteral("Mês/Ano"), 102, 64, 7);
    // With this mask an empty field still reads as "/", which PrAnoMesExit has to treat as blank.
    DBEditPR_ANO_MES->setInputMask(QStringLiteral("99/9999;_"));
    DBEditPR_NF_NUMERO = campo("DBEditPR_NF_NUMERO", "PR_NF_NUMERO", QStringLiteral("Número"), 172, 100, 9);
    shared::AtivaEntradaNumerica(DBEditPR_NF_NUMERO);
    pnlProdutorRural->hide();
}

void TSecaoDatasChaveNFCompra::MontaDatas(QWidget *c)
{
    Rotulo(QStringLiteral("Emissão"), c, 580, 0);
    DBEditDT_EMISSAO =
        Edit(QStringLiteral("DBEditDT_EMISSAO"), QStringLiteral("DT_EMISSAO"), m_dsNFCompra, c, 630, 0, 90);
    Rotulo(QStringLiteral("Entrada"), c, 580, 40);
    DBEditDT_ENTRADA =
        Edit(QStringLiteral("DBEditDT_ENTRADA"), QStringLiteral("DT_ENTRADA"), m_dsNFCompra, c, 630, 38, 90);
    DBEditHR_ENTRADA =
        Edit(QStringLiteral("DBEditHR_ENTRADA"), QStringLiteral("HR_ENTRADA"), m_dsNFCompra, c, 724, 38, 50);
}

// --- dates ---------------------------------------------------------------------------------------------

void TSecaoDatasChaveNFCompra::DtEmissaoExit()
{
    // Only the first ten characters, the dd/mm/yyyy part, are parsed.
    const std::optional<QDate> digitada = DataDigitada(DBEditDT_EMISSAO->text().left(10));
    // A blank date is left alone when bNFC_Eletronica is set. In the other cases the header
    // receives the typed date or, if the text is no valid date, the server's: 31/02 is replaced by
    // today's date on the server.
    if (!(m_janela.bNFC_Eletronica && QString(DBEditDT_EMISSAO->text()).remove(u'/').trimmed().isEmpty()))
        m_dados.GravaCampoCabecalho("DT_EMISSAO",
                                    digitada ? QDateTime(*digitada, QTime())
                                             : shared::LeDataHoraServidor(&m_conexao, u'D').toDateTime());
    // Shows what was stored, which may differ from what was typed.
    DBEditDT_EMISSAO->reset();
    const auto &cab = m_dados.CDSNFCOMPRA();
    const auto &entrada = cab.fieldByName(QStringLiteral("DT_ENTRADA"));
    const auto &emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO"));
    // The comparison needs both dates and ignores their times. The issue date is already stored by
    // now, so the message corrects nothing; it just sends the user back to the field.
    if (!entrada.isNull() && !emissao.isNull() &&
        DatasInvertidas(emissao.asDateTime().date(), entrada.asDateTime().date())) {
        shared::MostraMensagem(kDatasInvertidas, platform::MessageKind::Information);
        DBEditDT_EMISSAO->setFocus();
    }
}

void TSecaoDatasChaveNFCompra::DtEntradaExit()
{
    const auto &cab = m_dados.CDSNFCOMPRA();
    const QString texto = DBEditDT_ENTRADA->text().left(10);
    // An untouched field may hold nothing but slashes and spaces, so these are removed before
    // testing for blank. Clearing the date clears the time too, so no entry time is left without a
    // date.
    if (QString(texto).remove(u'/').trimmed().isEmpty()) {
        m_dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
        m_dados.GravaCampoCabecalho("HR_ENTRADA", QVariant());
        DBEditDT_ENTRADA->reset();
        return;
    }
    // Unlike the issue date, an invalid entry date is not replaced by the server's date but stored
    // as null.
    if (!DataDigitada(texto)) {
        // 31/02: refused, and the field stays empty
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
        m_dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
        DBEditDT_ENTRADA->reset();
        DBEditDT_ENTRADA->selectAll();
        return;
    }
    // Qt turns the null QTime into midnight; the time of entry is kept separately in HR_ENTRADA.
    m_dados.GravaCampoCabecalho("DT_ENTRADA", QDateTime(*DataDigitada(texto), QTime()));
    DBEditDT_ENTRADA->reset();
    const auto &emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO"));
    if (!emissao.isNull() && DatasInvertidas(emissao.asDateTime().date(), *DataDigitada(texto))) {
        shared::MostraMensagem(kDatasInvertidas, platform::MessageKind::Information);
        DBEditDT_ENTRADA->setFocus();
    }
}

void TSecaoDatasChaveNFCompra::HrEntradaExit()
{
    const QString texto = DBEditHR_ENTRADA->text();
    if (QString(texto).remove(u':').trimmed().isEmpty()) {
        // With bNFC_Eletronica set, blanking the time withdraws the whole entry, date included.
        // Otherwise this check writes nothing.
        if (m_janela.bNFC_Eletronica) {
            m_dados.GravaCampoCabecalho("DT_ENTRADA", QVariant());
            m_dados.GravaCampoCabecalho("HR_ENTRADA", QVariant());
        }
        return;
    }
    if (!HoraDigitadaValida(texto)) {
        shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
        // An invalid time is replaced by the server's current time, and the focus returns so that
        // the user can see and change it.
        m_dados.GravaCampoCabecalho("HR_ENTRADA",
                                    shared::LeDataHoraServidor(&m_conexao, u'H').toDateTime().time());
        DBEditHR_ENTRADA->reset();
        DBEditHR_ENTRADA->setFocus();
    }
}

// --- access key -----------------------------------------------------------------------------------------

void TSecaoDatasChaveNFCompra::ChaveExit()
{
    if (!ChaveDigitadaValida(C4DBEditNFE_ORIGEM->text())) {
        // The text stays as typed, so the user can correct the key instead of entering it again.
        shared::MostraMensagem(kChaveInvalida, platform::MessageKind::Information);
        C4DBEditNFE_ORIGEM->setFocus();
    }
}

void TSecaoDatasChaveNFCompra::BitBtnValidarChaveNFEClick()
{
    const QString chave = ChaveColada(C4DBEditNFE_ORIGEM->text());
    const std::optional<QString> pagina = PaginaConsultaChave(chave);
    // Without a page for this key nothing happens, and the clipboard is not touched.
    if (!pagina)
        return;
    // Copied before the message and the browser, because the message tells the user to paste the
    // key into the page.
    QApplication::clipboard()->setText(chave);
    shared::MostraMensagem(
        QStringLiteral("O navegador padrão será aberto.\rUtilize a opção colar (ctrl-v) no campo "
                       "\"Chave de Acesso da NF-e ou CT-e\""),
        platform::MessageKind::Information);
    m_janela.abreUrl(*pagina);
}

// --- producer reference ---------------------------------------------------------------------------------

void TSecaoDatasChaveNFCompra::BitBtnPRClick()
{
    // just above the button, 6 pixels between (below it where the window has no room above)
    const QPoint p = BitBtnPR->mapTo(&m_janela, QPoint(0, 0));
    // Window coordinates. With the button at y 200 and the panel 64 high, the panel goes to 200 -
    // 64 - 6 = 130. At y 40 the result is -30, so it goes below instead, at 40 + 23 + 6 = 69.
    const int acima = p.y() - pnlProdutorRural->height() - 6;
    // The right edges are aligned, but never beyond the window's left side: a button at x 256
    // gives 256 + 82 - 300 = 38, and one at x 100 would give -118, so 0 is used.
    pnlProdutorRural->move(std::max(0, p.x() + BitBtnPR->width() - pnlProdutorRural->width()),
                           acima >= 0 ? acima : p.y() + BitBtnPR->height() + 6);
    pnlProdutorRural->show();
    // Puts the panel above its sibling widgets, which could otherwise cover it.
    pnlProdutorRural->raise();
    DBEditPR_NF_SERIE->setFocus();
}

void TSecaoDatasChaveNFCompra::PrAnoMesEnter()
{
    // The month and year are suggested only when a producer invoice number exists, the stored
    // value is blank and the issue date is known, so an earlier entry is not overwritten.
    if (!m_dados.CampoCabecalho("PR_NF_NUMERO").isEmpty() &&
        m_dados.CampoCabecalho("PR_ANO_MES").remove(u'/').trimmed().isEmpty()) {
        const auto &emissao = m_dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO"));
        if (!emissao.isNull())
            DBEditPR_ANO_MES->setText(AnoMesProdutorPadrao(emissao.asDateTime().date()));
    }
}

// Returns false when the value is refused, after warning and taking the focus back.
bool TSecaoDatasChaveNFCompra::PrAnoMesExit()
{
    const auto &emissao = m_dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO"));
    // Without an issue date, the current year by the window's clock takes its place in the check.
    const int anoEmissao =
        emissao.isNull() ? m_janela.agora().date().year() : emissao.asDateTime().date().year();
    QString texto = DBEditPR_ANO_MES->text();
    // remove() changes texto itself, so the check below sees it without the mask's blanks. A lone
    // "/" becomes an empty text.
    if (texto.remove(u'_').trimmed() == QLatin1String("/"))
        texto.clear();
    if (AnoMesProdutorValido(texto, anoEmissao, m_janela.agora().date().year()))
        return true;
    shared::MostraMensagem(QStringLiteral("Data inválida."), platform::MessageKind::Warning);
    DBEditPR_ANO_MES->setFocus();
    return false;
}

// --- keys and focus -------------------------------------------------------------------------------------

bool TSecaoDatasChaveNFCompra::Filtra(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress && objeto &&
        objeto->objectName() == QLatin1String("lblFecharProdutorRural")) {
        pnlProdutorRural->hide();
        return true;
    }
    // From here on, only events of the access key field matter.
    if (objeto != C4DBEditNFE_ORIGEM)
        return false;
    // Ctrl+V, or a mouse button (the context menu's or the middle button's paste): the clipboard's text is
    // replaced by its digits before the edit pastes it
    const bool colar = (evento->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste)) ||
                       evento->type() == QEvent::MouseButtonPress;
    if (colar) {
        QClipboard *area = QApplication::clipboard();
        // Written only when cleaning changes something, because setText replaces the whole
        // clipboard content, other formats included.
        if (!area->text().isEmpty() && area->text() != ChaveColada(area->text()))
            area->setText(ChaveColada(area->text()));
    }
    // The event is passed on, so the edit does the pasting itself, with the cleaned text.
    return false;
}

// --- the window's focus steps ------------------------------------------------------------------------------

void TSecaoDatasChaveNFCompra::Entra(QWidget *w)
{
    if (w == DBEditPR_ANO_MES)
        PrAnoMesEnter();
    if (w == C4DBEditNFE_ORIGEM && C4DBEditNFE_ORIGEM->text().trimmed().isEmpty())
        C4DBEditNFE_ORIGEM->setCursorPosition(0);
}

// Runs the check that belongs to the field being left. The result of PrAnoMesExit is not needed
// here, since a refusal has already moved the focus back.
void TSecaoDatasChaveNFCompra::Sai(QWidget *w)
{
    if (w == DBEditDT_EMISSAO)
        DtEmissaoExit();
    if (w == DBEditDT_ENTRADA)
        DtEntradaExit();
    if (w == DBEditHR_ENTRADA)
        HrEntradaExit();
    if (w == C4DBEditNFE_ORIGEM)
        ChaveExit();
    if (w == DBEditPR_ANO_MES)
        PrAnoMesExit();
}

bool TSecaoDatasChaveNFCompra::FiltraTecla(QObject *objeto, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Swallows characters other than digits: "a" stops here, "7" goes through. Keys without text,
    // such as the arrows, pass at the first test. Backspace, Tab and Enter are named because Qt
    // gives them a control character as text, which would otherwise count as a non-digit.
    if (objeto == DBEditPR_NF_NUMERO && !tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace &&
        !tecla->text().at(0).isDigit() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab &&
        !enter)
        return true;
    if (objeto == DBEditDT_EMISSAO) {
        if (tecla->key() == Qt::Key_F7) {
            m_janela.AlternaSecaoExclusiva(m_janela.PanelDestinatario);
            return true;
        }
        // Enter goes to the entry date while PanelDestinatario is open, otherwise straight to the
        // button that adds an item. The cast gives both branches of the conditional a common
        // pointer type.
        if (enter) {
            (m_janela.PanelDestinatario->aberta() ? static_cast<QWidget *>(DBEditDT_ENTRADA)
                                                  : m_janela.itens->BitBtnIncluir)
                ->setFocus();
            return true;
        }
        return false;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
