#include "pos/documents/ui/form_filtro.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pos/documents/filtro_vendas.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::pos {

TfrmFiltro::TfrmFiltro(QWidget *parent) : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("frmFiltro"));
    setWindowTitle(QStringLiteral("Filtrar CFe"));

    gbData = new QGroupBox(QStringLiteral("Filtro por data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setGeometry(40, 70, 490, 150);
    auto *lblInicial = new QLabel(QStringLiteral("Data Inicial"), gbData);
    lblInicial->setGeometry(30, 35, 180, 20);
    dtpInicial = new QDateEdit(gbData);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setCalendarPopup(true);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpInicial->setGeometry(30, 60, 180, 28);
    auto *lblFinal = new QLabel(QStringLiteral("Data Final"), gbData);
    lblFinal->setGeometry(270, 35, 180, 20);
    dtpFinal = new QDateEdit(gbData);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setCalendarPopup(true);
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFinal->setGeometry(270, 60, 180, 28);

    // The text group lies where the date group lies; only one shows.
    gbTexto = new QGroupBox(kTituloGrupoFiltroPadrao, this);
    gbTexto->setObjectName(QStringLiteral("gbTexto"));
    gbTexto->setGeometry(gbData->geometry());
    lblDescricao = new QLabel(kRotuloFiltroPadrao, gbTexto);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setGeometry(30, 35, 430, 20);
    edtTexto = new QLineEdit(gbTexto);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    edtTexto->setGeometry(30, 60, 430, 28);
    edtTexto->installEventFilter(this);
    gbTexto->hide();

    btnLimparFiltro = new QPushButton(QStringLiteral("Limpar Filtro"), this);
    btnLimparFiltro->setObjectName(QStringLiteral("btnLimparFiltro"));
    btnLimparFiltro->setGeometry(40, 240, 150, 40);
    {
        shared::TFormImagens imagens;
        btnLimparFiltro->setIcon(imagens.Glifo(QStringLiteral("bitbtnLimpar")));
    }
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] { btnLimparFiltroClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFiltro::setVisible(bool visible)
{
    shared::TFormPadraoCFe::setVisible(visible);
    if (visible && !m_configurado) {
        m_configurado = true;
        ConfiguraTipoFiltro();
    }
}

void TfrmFiltro::ConfiguraTipoFiltro()
{
    const TColunaFiltroVendas c = ColunaFiltroVendas(ColunaSelecionada);
    if (c.porTexto) {
        gbData->hide();
        gbTexto->show();
        edtTexto->setText(Texto);
        gbTexto->setTitle(c.tituloGrupo);
        lblDescricao->setText(c.rotulo);
        edtTexto->setMaxLength(c.tamanhoMaximo > 0 ? c.tamanhoMaximo : 32767);
        if (c.apenasDigitos)
            edtTexto->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtTexto));
        m_filtroDigitacao = c.filtroDigitacao;
        edtTexto->setFocus();
        edtTexto->selectAll();
        return;
    }
    gbTexto->hide();
    gbData->show();
    const QDate hoje = QDate::currentDate();
    const bool semPeriodo = !DataInicial.isValid() || DataInicial == DataZeroFiltro();
    dtpInicial->setDate(semPeriodo ? InicioPeriodoPadrao(hoje) : DataInicial);
    dtpFinal->setDate(semPeriodo || !DataFinal.isValid() ? hoje : DataFinal);
    dtpInicial->setFocus();
}

void TfrmFiltro::btnOkClick()
{
    if (gbTexto->isVisible()) {
        const TResultadoFiltroTexto r = ValidaFiltroTexto(ColunaSelecionada, edtTexto->text());
        if (!r.recusa.isEmpty()) {
            shared::CaixaMensagem(r.recusa, QStringLiteral("Atenção"),
                                  platform::MbOk | platform::MbIconInformation);
            edtTexto->setFocus();
            return;
        }
        Texto = r.texto;
        FiltroSelecionado = ColunaFiltroVendas(ColunaSelecionada).filtro;
    } else {
        FiltroSelecionado = filtro::DataPeriodo;
        DataInicial = dtpInicial->date();
        DataFinal = dtpFinal->date();
    }
    accept();
}

void TfrmFiltro::btnLimparFiltroClick()
{
    Texto.clear();
    FiltroSelecionado = filtro::DataPeriodo;
    DataInicial = DataZeroFiltro();
    DataFinal = DataFinalAberta();
    if (FormVendasEmitidas)
        FormVendasEmitidas->Filtro.LimpaFiltros();
    accept();
}

void TfrmFiltro::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F3:
        btnOk->setFocus();
        btnOkClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        shared::TFormPadraoCFe::keyPressEvent(event);
    }
}

bool TfrmFiltro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtTexto && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const QString t = k->text();
        if (k->key() == Qt::Key_F3 || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return ||
            k->key() == Qt::Key_Enter) {
            keyPressEvent(k);
            return true;
        }
        if (!t.isEmpty() && t.at(0).isPrint() && !AceitaTeclaFiltro(m_filtroDigitacao, t.at(0)))
            return true;
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::pos
