// The list of the issued-sales window: its refresh, the three kinds of filter, the user sort, the detail
// tabs and the HTML export.
#include "pos/documents/ui/form_vendas_emitidas.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>

#include "platform/core/convert_error.h"
#include "platform/ui/db_grid.h"
#include "pos/documents/ui/form_filtro.h"
#include "pos/station/pos_routines.h"
#include "shared/routines/browse/grid_filters.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

QString semMarca(QString titulo)
{
    if (titulo.startsWith(QStringLiteral("» ")) || titulo.startsWith(QStringLiteral("« ")))
        titulo.remove(0, 2);
    return titulo;
}

// The hourglass while it lives.
struct Ampulheta
{
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

QString mensagemErro(const std::exception &e)
{
    if (const auto *c = dynamic_cast<const platform::EConvertError *>(&e))
        return c->message();
    return QString::fromStdString(e.what());
}

} // namespace

void TFormVendasEmitidas::ImageButtonAtualizaClick()
{
    shared::FechaAguarde();
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Carregando vendas emitidas. Por favor, aguarde..."),
                                      false, false);
    struct Fecha
    {
        ~Fecha() { shared::FechaAguarde(); }
    } fecha;
    try {
        TContextoConsultaVendas ctx;
        ctx.ambiente = sAmbiente;
        ctx.hoje = shared::DataHoraServidor(&m_conexao, QLatin1Char('D')).date();
        ctx.diasRegistroInicial = DiasRegistroInicial(m_conexao);
        if (colunaMarcada >= 0) {
            platform::dataset::Field *f = dbgNFCe->columnField(colunaMarcada);
            ctx.campoOrdem = f ? f->fieldName() : QString();
            ctx.ordemDescendente = m_ordemDescendente;
        }
        const TConsultaVendas consulta = MontaConsultaVendas(Filtro, ctx);
        qryNFCe.close();
        m_dspNFCe.query().setSql(consulta.sql);
        shared::VinculaParametrosFiltro(m_dspNFCe.query(), consulta.parametros);
        qryNFCe.open();
    } catch (const std::exception &e) {
        // the previous rows are not shown as current
        qryNFCe.close();
        shared::FechaAguarde();
        shared::MostraMensagem(QStringLiteral("Não foi possível carregar as vendas emitidas.\n") +
                                   mensagemErro(e),
                               platform::MessageKind::Error);
        return;
    }
    const auto formato = [this](const char *campo, const char *mascara) {
        if (platform::dataset::Field *f = qryNFCe.findField(QString::fromLatin1(campo))) {
            f->setDisplayFormat(QString::fromUtf8(mascara));
            f->setEditFormat(QString::fromUtf8(mascara));
        }
    };
    formato("NF_NUMERO", "000000000");
    formato("ID_PDV", "000");
    formato("VLR_TOTAL", "###,###,##0.00");
    aplicaOrdem();
    qryNFCe.first();
    AtualizaDetalhes();
}

void TFormVendasEmitidas::aplicaOrdem()
{
    qryNFCe.clearIndexDefs();
    platform::dataset::Field *f = colunaMarcada >= 0 ? dbgNFCe->columnField(colunaMarcada) : nullptr;
    if (!f) {
        qryNFCe.addIndexDef(QStringLiteral("ordem"), QStringLiteral("DT_EMISSAO;NF_NUMERO"), true);
        qryNFCe.setIndexName(QStringLiteral("ordem"));
        return;
    }
    qryNFCe.addIndexDef(QStringLiteral("titulo"), f->fieldName(), m_ordemDescendente);
    qryNFCe.setIndexName(QStringLiteral("titulo"));
}

void TFormVendasEmitidas::dbgNFCeTitleClick(int coluna)
{
    platform::dataset::Field *f = dbgNFCe->columnField(coluna);
    if (!f)
        return;
    const QString anterior = colunaMarcada >= 0 && dbgNFCe->columnField(colunaMarcada)
                                 ? dbgNFCe->columnField(colunaMarcada)->fieldName()
                                 : QString();
    for (int i = 0; i < dbgNFCe->columnCountShown(); ++i)
        dbgNFCe->setColumnTitle(i, semMarca(dbgNFCe->columnTitle(i)));
    m_ordemDescendente = anterior == f->fieldName() && !m_ordemDescendente;
    dbgNFCe->setColumnTitle(coluna, (m_ordemDescendente ? QStringLiteral("« ") : QStringLiteral("» ")) +
                                        dbgNFCe->columnTitle(coluna));
    colunaMarcada = coluna;
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::AplicaFiltroMenu(QAction *item)
{
    mnuEnviarPendentes->setText(QStringLiteral("Enviar todas pendentes"));
    mnuEnviarContingencia->setVisible(false);
    mnuEnviarPendentes->setVisible(false);
    for (QAction *a : std::as_const(m_filtrosMenu))
        a->setChecked(false);
    if (item) {
        item->setChecked(true);
        QString chave;
        if (item == mnuFiltroDiaePendentes) {
            chave = filtro::DiaEPendente;
            mnuEnviarPendentes->setText(QStringLiteral("Enviar todas pendentes do dia"));
            mnuEnviarPendentes->setVisible(true);
        } else if (item == mnuFiltroDia) {
            chave = filtro::Dia;
        } else if (item == mnuFiltroPendentes) {
            chave = filtro::Pendente;
            mnuEnviarPendentes->setVisible(true);
        } else if (item == mnuFiltroAutorizados) {
            chave = filtro::Autorizado;
        } else if (item == mnuFiltroCancelados) {
            chave = filtro::Cancelado;
        } else if (item == mnuFiltroInutilizados) {
            chave = filtro::Inutilizado;
        } else if (item == mnuFiltroContingencia) {
            chave = filtro::Contingencia;
            mnuEnviarContingencia->setVisible(true);
        }
        Filtro.AplicaFiltroMenu(chave);
    }
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::mnuFiltroDiaClick(QAction *item)
{
    AplicaFiltroMenu(item);
}

void TFormVendasEmitidas::mnuFiltroTipoTodosClick(QAction *item)
{
    const QString tipo = item == mnuFiltroTipoNfce  ? filtro::TipoNFCe
                         : item == mnuFiltroTipoSat ? filtro::TipoSAT
                                                    : filtro::TipoTodos;
    Filtro.AplicaFiltroTipo(tipo);
    mnuFiltroTipoTodos->setChecked(item != mnuFiltroTipoNfce && item != mnuFiltroTipoSat);
    mnuFiltroTipoNfce->setChecked(item == mnuFiltroTipoNfce);
    mnuFiltroTipoSat->setChecked(item == mnuFiltroTipoSat);
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ImageButtonFiltrarClick()
{
    TfrmFiltro dialogo(this);
    const int coluna = dbgNFCe->currentIndex().isValid() ? dbgNFCe->currentIndex().column() : 0;
    platform::dataset::Field *f = dbgNFCe->columnField(coluna);
    dialogo.ColunaSelecionada = f ? f->fieldName() : QString();
    dialogo.Texto = f && qryNFCe.active() && !qryNFCe.isEmpty() && !f->isNull() ? f->asString() : QString();
    dialogo.DataInicial = Filtro.dInicial.isValid() ? Filtro.dInicial : DataZeroFiltro();
    dialogo.DataFinal = Filtro.dFinal.isValid() ? Filtro.dFinal : DataZeroFiltro();
    if (executa(dialogo) != QDialog::Accepted)
        return;
    Filtro.sFiltro = dialogo.FiltroSelecionado;
    Filtro.sValorFiltro = dialogo.Texto;
    Filtro.dInicial = dialogo.DataInicial;
    Filtro.dFinal = dialogo.DataFinal;
    AplicaFiltroMenu(nullptr);
}

void TFormVendasEmitidas::Detalhes1Click()
{
    // the action's check was already flipped by the click
    shared::GravaParametro(m_conexao, QStringLiteral("NFCE-EXIBIR_DETALHES"),
                           Detalhes1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), {}, 0, true);
    AtualizaDetalhes();
}

void TFormVendasEmitidas::AtualizaDetalhes()
{
    pcDetalhes->setVisible(Detalhes1->isChecked());
    if (!Detalhes1->isChecked())
        return;
    const QString venda = CampoAtual(QStringLiteral("ID_NFVENDA"));
    ++m_consultasDetalhe;
    try {
        qryFormasPagto.close();
        m_dspFormasPagto.query().setSql(SQLFormasPagamentoVenda());
        m_dspFormasPagto.query().param(QStringLiteral("ID_NFVENDA")).setInteger(venda.toInt());
        qryFormasPagto.open();
    } catch (const std::exception &e) {
        qryFormasPagto.close(); // the tab stays empty
        qWarning("Formas de pagamento da venda %s: %s", qPrintable(venda), e.what());
    }
    CarregaItens();
}

void TFormVendasEmitidas::CarregaItens()
{
    const QString venda = CampoAtual(QStringLiteral("ID_NFVENDA"));
    try {
        qryItens.close();
        m_dspItens.query().setSql(SQLItensVenda());
        m_dspItens.query().param(QStringLiteral("ID_NFVENDA")).setInteger(venda.toInt());
        qryItens.open();
        FormataCamposItens();
    } catch (const std::exception &e) {
        qryItens.close();
        qWarning("Itens da venda %s: %s", qPrintable(venda), e.what());
    }
}

void TFormVendasEmitidas::FormataCamposItens()
{
    const auto casas = [this](const char *parametro) {
        const int n = shared::LeParametro(m_conexao, QString::fromLatin1(parametro)).trimmed().toInt();
        return QStringLiteral("##0.") + QString(n > 0 ? n : 2, QLatin1Char('0'));
    };
    const QString preco = casas("CASAS_DEC_PRECO");
    const QString qtde = casas("CASAS_DEC_QTDE");
    const auto formato = [this](const char *campo, const QString &mascara) {
        if (platform::dataset::Field *f = qryItens.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(mascara);
    };
    formato("ALIQ_PIS", QStringLiteral(",0.00"));
    formato("ALIQ_COFINS", QStringLiteral(",0.00"));
    for (const char *campo : {"VLR_UNIT", "VLR_DESC", "VLR_TOTAL", "VLR_FRETE", "VLR_SEGURO", "VLR_DESPESA"})
        formato(campo, preco);
    formato("QTD_ITEM", qtde);
}

void TFormVendasEmitidas::ExportarparaHTML1Click()
{
    QString arquivo;
    try {
        Ampulheta ampulheta;
        arquivo = shared::ExportaGridHTML(m_conexao, dbgNFCe, QStringLiteral("Relatório CFe"));
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível exportar a relação para HTML.\n") +
                                   mensagemErro(e),
                               platform::MessageKind::Error);
        return;
    }
    if (!arquivo.isEmpty())
        shared::AbreArquivo(arquivo);
}

} // namespace tavil::pos
