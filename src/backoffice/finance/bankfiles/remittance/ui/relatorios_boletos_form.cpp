/*
 * Implements the options windows of two period reports, one of boletos and one of documents with a
 * PIX QR code. Both follow the same path: the constructor adds the filters to the inherited group
 * box and builds the report layout once, FormShow sets the starting period, and CarregaConsultas
 * turns the chosen options into a filter, queries, and publishes the rows to frxReportPrincipal.
 * The rows stay in a public member of the form. An empty result goes through RecusaVazio, which
 * throws, so nothing is published in that case.
 */
#include "backoffice/finance/bankfiles/remittance/ui/relatorios_boletos_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using namespace Qt::StringLiterals;

namespace {

// For controls whose constructor takes a text before the parent, as QRadioButton does; the object
// name is set as well.
template <typename T> T *controle(const QString &nome, const QString &texto, QWidget *pai)
{
    T *c = new T(texto, pai);
    c->setObjectName(nome);
    return c;
}

// The message of an empty result, then the silent abort (the form stays open for new options).
void RecusaVazio(bool vazio, const QString &mensagem)
{
    if (!vazio)
        return;
    // The wait popup is closed before the message, so it isn't left on screen while the user reads
    // it or after the exception leaves the caller.
    shared::FechaAguarde();
    shared::MostraMensagem(mensagem, platform::MessageKind::Information);
    // Unwinds out of CarregaConsultas, so the lines after the RecusaVazio call don't run.
    throw platform::dataset::Abort();
}

} // namespace

TFormRelBoletosEmitidos::TFormRelBoletosEmitidos(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(u"FormRelBoletosEmitidos"_s);
    setWindowTitle(u"Boletos transmitidos / pendentes"_s);
    auto *rotulo = new QLabel(u"Banco:"_s, GroupBoxPrincipal1);
    rotulo->setGeometry(10, 70, 60, 22);
    cbxBancos = new QComboBox(GroupBoxPrincipal1);
    cbxBancos->setObjectName(u"cbxBancos"_s);
    cbxBancos->setGeometry(70, 70, GroupBoxPrincipal1->width() - 80, 24);
    // Radio buttons with the same parent exclude each other, so checking one of this pair unchecks
    // the other.
    rbTransmitidos = controle<QRadioButton>(u"rbTransmitidos"_s, u"Transmitidos"_s, GroupBoxPrincipal1);
    rbPendentes = controle<QRadioButton>(u"rbPendentes"_s, u"Pendentes"_s, GroupBoxPrincipal1);
    rbTransmitidos->setGeometry(10, 105, 130, 22);
    rbPendentes->setGeometry(150, 105, 130, 22);
    rbTransmitidos->setChecked(true);
    bankfiles::MontaRelatorioBoletos(*frxReportPrincipal);
}

// Sets the period to today and rebuilds the account list on each showing, which also returns the
// choice to every bank. The base runs first, so the dates set here are the ones that remain.
void TFormRelBoletosEmitidos::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
    m_contas = bankfiles::ContasBoletos(Conexao());
    cbxBancos->clear();
    // The item data carries the account id that CarregaConsultas passes to the query; 0 stands for
    // no particular account.
    cbxBancos->addItem(u"Todos os Bancos"_s, 0);
    for (const auto &c : m_contas)
        cbxBancos->addItem(c.Descricao, c.IdConta);
    cbxBancos->setCurrentIndex(0);
}

// Loads the boletos under a wait popup. The popup is closed on both normal paths: by RecusaVazio
// when there are no rows, and by the last line after publishing.
void TFormRelBoletosEmitidos::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    shared::uFuncoesKv::MostraAguarde(0, u"Por favor, aguarde..."_s, false, false);
    const auto filtro = rbPendentes->isChecked() ? bankfiles::TFiltroBoletos::Pendentes
                                                 : bankfiles::TFiltroBoletos::Transmitidos;
    qryBoletos = bankfiles::BoletosEmitidos(Conexao(), filtro, dtpInicial->date(), dtpFinal->date(),
                                            cbxBancos->currentData().toInt());
    RecusaVazio(qryBoletos.empty(), u"Não há dados para exibir.\rVerifique os dados e tente novamente."_s);
    // The filter goes along with the rows, so the report receives the same choice that the query
    // used.
    bankfiles::PublicaBoletos(*frxReportPrincipal, qryBoletos, filtro);
    shared::FechaAguarde();
}

void TFormRelBoletosEmitidos::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
}

TformRelQRCodePIX::TformRelQRCodePIX(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(u"formRelQRCodePIX"_s);
    setWindowTitle(u"Documentos com QRCode PIX"_s);
    // Each set of options gets its own group box because radio buttons exclude each other per
    // parent; in a shared parent, choosing a status would clear the operation.
    auto *operacao = new QGroupBox(u"Operação PIX"_s, GroupBoxPrincipal1);
    operacao->setGeometry(10, 65, 160, 95);
    rbtodos = controle<QRadioButton>(u"rbtodos"_s, u"Todos"_s, operacao);
    rbDinamico = controle<QRadioButton>(u"rbDinamico"_s, u"Dinâmico"_s, operacao);
    rbEstatico = controle<QRadioButton>(u"rbEstatico"_s, u"Estático"_s, operacao);
    auto *status = new QGroupBox(u"Status do documento"_s, GroupBoxPrincipal1);
    status->setGeometry(180, 65, 170, 95);
    RadioButtonStatusTodos = controle<QRadioButton>(u"RadioButtonStatusTodos"_s, u"Todos"_s, status);
    RadioButtonStatusPendentes =
        controle<QRadioButton>(u"RadioButtonStatusPendentes"_s, u"Pendentes"_s, status);
    RadioButtonStatusRecebidas =
        controle<QRadioButton>(u"RadioButtonStatusRecebidas"_s, u"Recebidas"_s, status);
    // The counter places the buttons one under the other, 24 pixels apart: y is 20, 44 and 68. The
    // order in the braces is the order on screen.
    for (int i = 0; QRadioButton * b : {rbtodos, rbDinamico, rbEstatico})
        b->setGeometry(10, 20 + 24 * i++, 140, 22);
    for (int i = 0;
         QRadioButton * b : {RadioButtonStatusTodos, RadioButtonStatusPendentes, RadioButtonStatusRecebidas})
        b->setGeometry(10, 20 + 24 * i++, 150, 22);
    rbtodos->setChecked(true);
    RadioButtonStatusTodos->setChecked(true);
    bankfiles::MontaRelatorioPix(*frxReportPrincipal);
}

void TformRelQRCodePIX::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = QDate::currentDate();
    // Starts with the whole current month; on 10 February 2024 the period is 01/02/2024 to
    // 29/02/2024, daysInMonth taking care of the leap year.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
}

void TformRelQRCodePIX::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    const auto operacao = rbDinamico->isChecked()   ? bankfiles::TOperacaoPix::Dinamico
                          : rbEstatico->isChecked() ? bankfiles::TOperacaoPix::Estatico
                                                    : bankfiles::TOperacaoPix::Todos;
    const auto status = RadioButtonStatusPendentes->isChecked()   ? bankfiles::TStatusPix::Pendentes
                        : RadioButtonStatusRecebidas->isChecked() ? bankfiles::TStatusPix::Recebidas
                                                                  : bankfiles::TStatusPix::Todos;
    qryDados = bankfiles::DocumentosPix(Conexao(), dtpInicial->date(), dtpFinal->date(), operacao, status);
    RecusaVazio(qryDados.empty(), u"Não encontramos documentos para este filtro."_s);
    bankfiles::PublicaPix(*frxReportPrincipal, qryDados);
}

// Makes both windows available by class name. The factories pass just the owner, so the connection
// argument keeps its null default.
void InstalaRelatoriosBoletos()
{
    shared::RegistraFormulario(u"TFormRelBoletosEmitidos"_s,
                               [](QWidget *dono) -> QWidget * { return new TFormRelBoletosEmitidos(dono); });
    shared::RegistraFormulario(u"TformRelQRCodePIX"_s,
                               [](QWidget *dono) -> QWidget * { return new TformRelQRCodePIX(dono); });
}

} // namespace tavil::backoffice
