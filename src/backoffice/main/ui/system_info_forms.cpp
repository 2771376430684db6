/*
 * Builds two windows around the same two-column list of system facts, both filled by one free
 * function. One sits on the shared base dialog and refills the list each time its FormShow runs;
 * the other is a plain dialog that fills itself on its first show event and adds the reseller's
 * contact and the program icon. Both accept an optional connection, fall back to the main one and
 * keep only a reference, so the connection must outlive the window.
 */
#include "backoffice/main/ui/system_info_forms.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/main/system_information.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

namespace {

QTableWidget *criaLista(QWidget *pai)
{
    auto *lista = new QTableWidget(0, 2, pai);
    lista->setObjectName(QStringLiteral("vllstedInformacao"));
    lista->setHorizontalHeaderLabels({QStringLiteral("Informação"), QStringLiteral("Conteúdo")});
    lista->verticalHeader()->hide();
    // The content column takes the width left beside the first column's 230 pixels, which is why
    // PreencheInformacoesSistema can widen it just by widening the window.
    lista->horizontalHeader()->setStretchLastSection(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setColumnWidth(0, 230);
    return lista;
}

// Without a primary screen the result is an invalid QSize (-1 by -1), which is passed on to the
// row builder as it is.
QSize tamanhoTela()
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    return tela ? tela->size() : QSize();
}

// The main connection is dereferenced when none is given, so it must exist before either window is
// constructed without one.
platform::db::Connection &conexaoOu(platform::db::Connection *conexao)
{
    return conexao ? *conexao : *shared::ConexaoPrincipal;
}

} // namespace

void PreencheInformacoesSistema(QTableWidget *lista, platform::db::Connection &conexao)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<LinhaInformacao> linhas = LinhasInformacaoSistema(conexao, tamanhoTela());
    QApplication::restoreOverrideCursor();
    // Dropping the old rows first makes a repeated call refill the list instead of appending to
    // it.
    lista->setRowCount(0);
    for (const LinhaInformacao &linha : linhas) {
        const int r = lista->rowCount();
        lista->insertRow(r);
        auto *chave = new QTableWidgetItem(linha.first);
        if (r == 0) {
            QFont fonte = chave->font();
            fonte.setBold(true);
            fonte.setPointSize(9);
            chave->setFont(fonte);
        }
        lista->setItem(r, 0, chave);
        lista->setItem(r, 1, new QTableWidgetItem(linha.second));
    }
    lista->resizeRowsToContents();
    // the window widens (within the screen) until the longest content (a folder's path) is seen whole
    QWidget *janela = lista->window();
    // QTableView redeclares sizeHintForColumn as protected while QAbstractItemView keeps it
    // public, hence the cast; the virtual call still reaches the table's own version. A hint of
    // 500 in a column 310 wide gives a shortfall of 190.
    const int falta = static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(1) - lista->columnWidth(1);
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    // With that shortfall a window 560 wide grows to 750, but where the screen offers 700 it stops
    // at 684. A shortfall of zero or less leaves the size alone.
    if (falta > 0 && tela)
        janela->resize(std::min(janela->width() + falta, tela->availableGeometry().width() - 16),
                       janela->height());
}

TFInformacoesSistema::TFInformacoesSistema(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexaoOu(conexao))
{
    setObjectName(QStringLiteral("FInformacoesSistema"));
    setWindowTitle(QStringLiteral("Informações do Sistema"));
    auto *layout = new QVBoxLayout(Conteudo());
    lblAno = new QLabel(QStringLiteral("2024"), Conteudo());
    lblAno->setObjectName(QStringLiteral("lblAno"));
    vllstedInformacao = criaLista(Conteudo());
    layout->addWidget(vllstedInformacao);
    layout->addWidget(lblAno, 0, Qt::AlignRight);
    resize(560, 420);
}

void TFInformacoesSistema::FormShow()
{
    TFPadraoFormGeral::FormShow();
    PreencheInformacoesSistema(vllstedInformacao, m_conexao);
}

void TFInformacoesSistema::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // Set before close(), so that code run by the closing already sees the accepted result.
    Modal = platform::ui::mrOk;
    close();
}

TfrmSobre::TfrmSobre(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexaoOu(conexao))
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o programa"));
    auto *layout = new QVBoxLayout(this);
    imgAll = new QLabel(this);
    imgAll->setObjectName(QStringLiteral("imgAll"));
    imgAll->setAlignment(Qt::AlignCenter);
    // QLabel has no click signal, so its events are routed through eventFilter, where a mouse
    // release becomes imgAllClick.
    imgAll->installEventFilter(this);
    layout->addWidget(imgAll);
    // Adds each label to the layout as it creates it, so the order of the calls below is the order
    // on screen.
    const auto rotulo = [this, layout](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        layout->addWidget(l);
        return l;
    };
    lblNomeRevenda = rotulo("lblNomeRevenda");
    lblParceiro = rotulo("lblParceiro");
    lblFone = rotulo("lblFone");
    lblEmail = rotulo("lblEmail");
    vllstedInformacao = criaLista(this);
    layout->addWidget(vllstedInformacao, 1);
    resize(560, 520);
}

void TfrmSobre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmSobre::FormShow()
{
    shared::TDadosRevenda revenda;
    shared::LeDadosRevenda(revenda);
    lblNomeRevenda->setText(revenda.Revenda);
    lblParceiro->setText(revenda.Parceiro);
    lblFone->setText(revenda.Fone);
    lblEmail->setText(revenda.Email);
    // With no window icon set this is a null pixmap and the label shows nothing.
    imgAll->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    PreencheInformacoesSistema(vllstedInformacao, m_conexao);
}

void TfrmSobre::imgAllClick()
{
    close();
}

void TfrmSobre::keyPressEvent(QKeyEvent *event)
{
    // Handled here so that Esc takes the same close() path as a click on the picture, instead of
    // QDialog's own Esc handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmSobre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgAll && event->type() == QEvent::MouseButtonRelease) {
        imgAllClick();
        // Returning true consumes the release, so the label itself does not receive it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavil::backoffice
