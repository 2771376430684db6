/*
 * Handles the number, series and model of a purchase invoice, which are either typed from the
 * supplier's document or taken from the store's own series. Both sets of widgets share one panel,
 * and ConfiguraNotaFiscalPropria switches to the second set. For own invoices, CDSNFVENDA_GEN_ID
 * holds the series and the next number of each, and the combo box carries the series ids that lead
 * back to its rows. The values end up in the header, which the exit checks read, so the edits have
 * to be flushed to it first. Sai runs those checks as the focus moves, and FiltraTecla screens the
 * keys before they reach the edits.
 */
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"

#include <QMouseEvent>

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

TSecaoNumeroNFCompra::TSecaoNumeroNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    Monta(corpo);
}

// The typed edits are visible from the start and the labels of an own invoice are created hidden
// over the same area. The three captions are local variables, so their object names matter:
// ConfiguraNotaFiscalPropria finds them by name to hide them.
void TSecaoNumeroNFCompra::Monta(QWidget *c)
{
    PanelNumero = new QWidget(c);
    PanelNumero->setObjectName(QStringLiteral("PanelNumero"));
    PanelNumero->setGeometry(440, 0, 340, 70);
    auto *rNumero = Rotulo(QStringLiteral("Número"), PanelNumero, 0, 0);
    rNumero->setObjectName(QStringLiteral("LabelNumeroNF"));
    C4DBEditNF_NUMERO = Edit(QStringLiteral("C4DBEditNF_NUMERO"), QStringLiteral("NF_NUMERO"), m_dsNFCompra,
                             PanelNumero, 0, 16, 100);
    C4DBEditNF_NUMERO->setMaxLength(9);
    auto *rSerie = Rotulo(QStringLiteral("Série"), PanelNumero, 106, 0);
    rSerie->setObjectName(QStringLiteral("LabelSerie"));
    DBEditNF_SERIE = Edit(QStringLiteral("DBEditNF_SERIE"), QStringLiteral("NF_SERIE"), m_dsNFCompra,
                          PanelNumero, 106, 16, 50);
    DBEditNF_SERIE->setMaxLength(3);
    auto *rModelo = Rotulo(QStringLiteral("Modelo"), PanelNumero, 162, 0);
    rModelo->setObjectName(QStringLiteral("LabelModelo"));
    C4DBEditNF_MODELO = Edit(QStringLiteral("C4DBEditNF_MODELO"), QStringLiteral("NF_MODELO"), m_dsNFCompra,
                             PanelNumero, 162, 16, 40);
    C4DBEditNF_MODELO->setMaxLength(2);
    LabelSerieModelo = Rotulo(QStringLiteral("Série/Modelo"), PanelNumero, 0, 0);
    LabelSerieModelo->setObjectName(QStringLiteral("LabelSerieModelo"));
    LabelSerieModelo->setMinimumWidth(120);
    LabelSerieModelo->hide();
    LabelNumeroNotaFiscal = Rotulo(QString(), PanelNumero, 0, 18);
    LabelNumeroNotaFiscal->setObjectName(QStringLiteral("LabelNumeroNotaFiscal"));
    LabelNumeroNotaFiscal->setMinimumWidth(160);
    LabelNumeroNotaFiscal->hide();
    lblAmbiente = Rotulo(QString(), PanelNumero, 0, 44);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    lblAmbiente->setMinimumWidth(200);
    lblAmbiente->hide();
    dblSerieModelo = new QComboBox(PanelNumero);
    dblSerieModelo->setObjectName(QStringLiteral("dblSerieModelo"));
    dblSerieModelo->setGeometry(170, 16, 100, 21);
    dblSerieModelo->hide();
    // QLabel has no click signal, so the click is caught in eventFilter.
    LabelSerieModelo->installEventFilter(this);
}

// A new own entry invoice: a click on the series shows the list of the store's series to choose from.
void TSecaoNumeroNFCompra::LabelSerieModeloClick()
{
    // A recorded purchase keeps its series, so the list is not offered.
    if (m_janela.Tag != 0)
        return;
    dblSerieModelo->show();
    dblSerieModelo->raise();
    dblSerieModelo->setFocus();
}

bool TSecaoNumeroNFCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == LabelSerieModelo && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        LabelSerieModeloClick();
        return true;
    }
    return TParteNFCompra::eventFilter(objeto, evento);
}

// True lets the user go on; false means the number needs attention and the focus is back on it.
// While the window is closing nothing is checked, so an incomplete number cannot hold it open.
bool TSecaoNumeroNFCompra::PanelNumeroExit()
{
    if (m_janela.Fechando())
        return true;
    // The values below come from the header, not from the widgets, so text still pending in the
    // edits has to be written first.
    for (auto *e : {C4DBEditNF_NUMERO, DBEditNF_SERIE, C4DBEditNF_MODELO})
        e->updateRecord();
    TEntradaSecaoNumero e;
    e.numero = m_dados.CampoCabecalho("NF_NUMERO");
    e.serie = m_dados.CampoCabecalho("NF_SERIE");
    e.modelo = m_dados.CampoCabecalho("NF_MODELO");
    e.notaNova = m_janela.Tag == 0;
    e.bNotaFiscal = m_janela.bNotaFiscal;
    e.bconfirmou_emitir_nfvenda = m_janela.bconfirmou_emitir_nfvenda;
    e.ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"));
    const TResultadoSecaoNumero r = SaiSecaoNumero(m_conexao, e);
    switch (r.saida) {
    case TSaidaNumero::NumeroVazio:
    case TSaidaNumero::SequenciaRecusada:
        // Without an accepted sequence the confirmation is withdrawn, so the next exit passes
        // false to the rule again.
        m_janela.bconfirmou_emitir_nfvenda = false;
        C4DBEditNF_NUMERO->setFocus();
        return false;
    case TSaidaNumero::SequenciaAceita:
        // Accepting the sale sequence makes this an own electronic invoice, with the series chosen
        // by the rule instead of the typed one.
        m_janela.bconfirmou_emitir_nfvenda = true;
        m_janela.bNFC_Eletronica = true;
        m_dados.GravaCampoCabecalho("NF_SERIE", r.serie);
        m_janela.fornecedor->EditFornecedor->setFocus();
        return true;
    default:
        return true;
    }
}

// On an invalid model the focus is put back and false is returned, which makes Sai skip the
// remaining exit steps.
bool TSecaoNumeroNFCompra::ModeloExit()
{
    C4DBEditNF_MODELO->updateRecord();
    if (ModeloValido(m_dados.CampoCabecalho("NF_MODELO")))
        return true;
    shared::MostraMensagem(QStringLiteral("Modelo inválido"), platform::MessageKind::Warning);
    C4DBEditNF_MODELO->setFocus();
    return false;
}

void TSecaoNumeroNFCompra::SerieExit()
{
    DBEditNF_SERIE->updateRecord();
    const QString serie = m_dados.CampoCabecalho("NF_SERIE");
    const QString nova = SerieSemZeros(serie);
    // Written only when the series really changes, so merely passing through the field does not
    // modify the header.
    if (nova != serie)
        m_dados.GravaCampoCabecalho("NF_SERIE", nova);
}

// Turns the chosen series into the invoice's series and next number. A series that has no number
// yet first needs a starting one from the user.
void TSecaoNumeroNFCompra::dblSerieModeloExit()
{
    if (dblSerieModelo->currentIndex() < 0)
        return;
    const int id = dblSerieModelo->currentData().toInt();
    // Leaves the dataset on the chosen series, because the fields below are read from its current
    // row; reaching the end means the id is not in the list.
    for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
        if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
            break;
    if (CDSNFVENDA_GEN_ID.eof())
        return;
    // A next number of 0 means the series was never started. A cancelled question is passed on as
    // an empty text, and any result other than a recorded number returns the focus to the list
    // without touching the header.
    if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger() == 0) {
        const std::optional<QString> texto = m_janela.perguntaNumeroSerie();
        if (GravaNumeroInicialSerie(m_conexao, id, texto.value_or(QString())) != TNumeroInicial::Gravado) {
            dblSerieModelo->setFocus();
            return;
        }
        // Loaded again to pick up the number just recorded. This empties the combo box and moves
        // the cursor, so both the selection and the row have to be found again by id.
        PreencheSeriesProprias(m_janela.bNotaFiscal);
        dblSerieModelo->setCurrentIndex(dblSerieModelo->findData(id));
        for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
            if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
                break;
    }
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerieModelo->setText(dblSerieModelo->currentText());
    const int proxima = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger();
    LabelNumeroNotaFiscal->setText(sale_form::RotuloNumeroNF(proxima));
    m_dados.GravaCampoCabecalho("NF_SERIE",
                                CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_SERIE")).asString());
    m_dados.GravaCampoCabecalho("NF_NUMERO", proxima);
    if (!m_janela.bNotaFiscal)
        dblSerieModelo->hide();
}

// Each entry keeps its ID_SERMOD as item data, which is how a selection is matched to its row. Qt
// selects the first item added to an empty combo box, so callers set the index they want
// afterwards.
void TSecaoNumeroNFCompra::PreencheSeriesProprias(bool soModelo55)
{
    TCadastrosNFCompra(m_conexao).CarregaSeriesProprias(CDSNFVENDA_GEN_ID, soModelo55);
    dblSerieModelo->clear();
    for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
        dblSerieModelo->addItem(CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("SERIEMODELO")).asString(),
                                CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger());
    CDSNFVENDA_GEN_ID.first();
}

// Switches the panel to an own invoice and returns the colour used for its labels, so the caller
// can apply the same one elsewhere.
QColor TSecaoNumeroNFCompra::ConfiguraNotaFiscalPropria()
{
    lblAmbiente->show();
    LabelNumeroNotaFiscal->show();
    LabelSerieModelo->show();
    for (const char *nome : {"LabelNumeroNF", "LabelSerie", "LabelModelo"})
        PanelNumero->findChild<QLabel *>(QString::fromLatin1(nome))->hide();
    C4DBEditNF_NUMERO->hide();
    DBEditNF_SERIE->hide();
    C4DBEditNF_MODELO->hide();
    C4DBEditNF_MODELO->setEnabled(false);
    int proxima = 0;
    if (m_janela.Tag == 0) {
        m_dados.GravaCampoCabecalho("NF_NUMERO", 0);
        m_dados.GravaCampoCabecalho("NF_MODELO", QStringLiteral("55"));
        PreencheSeriesProprias(true);
        // A single series is taken at once with its next number. With none or several, nothing is
        // selected and the number stays 0 until dblSerieModeloExit handles a choice.
        if (CDSNFVENDA_GEN_ID.recordCount() == 1) {
            dblSerieModelo->setCurrentIndex(0);
            LabelSerieModelo->setText(
                CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("SERIEMODELO")).asString());
            m_dados.GravaCampoCabecalho("NF_SERIE",
                                        CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_SERIE")).asString());
            proxima = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger();
            m_dados.GravaCampoCabecalho("NF_NUMERO", proxima);
        } else {
            dblSerieModelo->setCurrentIndex(-1);
        }
    } else {
        // A recorded invoice shows its own number, not the next one. Its series is looked up by
        // series and model together; if it is not found, the id stays -1 and no entry is selected.
        PreencheSeriesProprias(false);
        int id = -1;
        if (CDSNFVENDA_GEN_ID.locate(
                QStringLiteral("NF_SERIE;NF_MODELO"),
                {m_dados.CampoCabecalho("NF_SERIE"), m_dados.CampoCabecalho("NF_MODELO")}))
            id = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger();
        dblSerieModelo->setCurrentIndex(dblSerieModelo->findData(id));
        LabelSerieModelo->setText(dblSerieModelo->currentText());
        proxima = m_dados.CampoCabecalho("NF_NUMERO").toInt();
    }
    LabelNumeroNotaFiscal->setText(sale_form::RotuloNumeroNF(proxima));
    const QString ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"));
    // Only "2" is the test environment; any other value, an empty parameter included, is shown as
    // production.
    const bool homologacao = ambiente == QLatin1String("2");
    lblAmbiente->setText(homologacao ? QStringLiteral("Ambiente: Homologação")
                                     : QStringLiteral("Ambiente: Produção"));
    const QColor cor = homologacao ? QColor(Qt::red) : QColor(Qt::darkGreen);
    // WindowText is the palette role a label draws its text with; the palette is copied, changed
    // and set back so that its other colours are kept.
    for (QLabel *l : {lblAmbiente, LabelNumeroNotaFiscal, LabelSerieModelo}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return cor;
}

// The order matters: a refused model ends here with the focus already back on it, and the series
// is cleaned up before the panel's exit reads it from the header.
void TSecaoNumeroNFCompra::Sai(QWidget *w, QWidget *novo, bool saiuDoPainel)
{
    if (w == C4DBEditNF_MODELO && novo != C4DBEditNF_MODELO && !ModeloExit())
        return;
    if (w == DBEditNF_SERIE)
        SerieExit();
    if (w == dblSerieModelo)
        dblSerieModeloExit();
    if (saiuDoPainel)
        PanelNumeroExit();
}

bool TSecaoNumeroNFCompra::FiltraTecla(QObject *objeto, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == C4DBEditNF_MODELO && enter) {
        m_janela.natureza->EditNatOperacao->setFocus();
        return true;
    }
    // Keys that produce no text, such as the arrows, and Tab, Esc and Enter go through unchecked,
    // so moving around is never blocked.
    if ((objeto == C4DBEditNF_NUMERO || objeto == DBEditNF_SERIE) && !tecla->text().isEmpty() && !enter &&
        tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab && tecla->key() != Qt::Key_Escape) {
        // Backspace is presented to the rule as character 8. A refused character is reported as
        // consumed, so it does not reach the edit.
        const QChar c = tecla->key() == Qt::Key_Backspace ? QChar(8) : tecla->text().at(0);
        const bool aceita = objeto == C4DBEditNF_NUMERO ? TeclaNumeroAceita(c) : TeclaSerieAceita(c);
        return !aceita;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
