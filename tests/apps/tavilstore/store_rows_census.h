#pragma once

// The rows TavilStore's census makes beside its own, through the routines the store's windows save them
// with, and their undoing: the accounts a receipt posts on, a receivable, a scheduled payable, a cheque sent
// to collection, and a filter made through the filter window.

#include <QApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/faixa_filtros_browse.h"
#include "backoffice/browse/ui/filter_dialog.h"
#include "backoffice/finance/bank/cheques_pre.h"
#include "backoffice/finance/payables/conta_pagar.h"
#include "backoffice/finance/payables/contas_pagar_fixas.h"
#include "backoffice/finance/receivables/cancelamento_conta_receber.h"
#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/main/reference_tables.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/cheque_band.h"
#include "support/recording_message_hook.h"

namespace tavil::backoffice::test_censo {

// The accounts a receipt posts on (interest received, discounts granted, cash, the receivables, the
// payables), as the settings' window stores them while it lives; put back as they were after.
class ContasDaLoja
{
public:
    explicit ContasDaLoja(platform::db::Connection &conexao) : m_conexao(conexao)
    {
        for (const auto &[chave, valor] : m_contas) {
            m_antes << shared::LeParametro(conexao, chave);
            EXPECT_FALSE(shared::GravaParametro(conexao, chave, valor, {}));
        }
    }
    ~ContasDaLoja()
    {
        for (int i = 0; i < m_contas.size(); ++i)
            EXPECT_FALSE(shared::GravaParametro(m_conexao, m_contas.at(i).first, m_antes.at(i), {}));
    }
    ContasDaLoja(const ContasDaLoja &) = delete;
    ContasDaLoja &operator=(const ContasDaLoja &) = delete;

private:
    platform::db::Connection &m_conexao;
    const QList<std::pair<QString, QString>> m_contas = {
        {QStringLiteral("CTA_JUROS_REC"), QStringLiteral("167")},   // JUROS RECEBIDOS
        {QStringLiteral("CTA_DESC_CONC"), QStringLiteral("152")},   // DESCONTOS CONCEDIDOS
        {QStringLiteral("CTA_CAIXA"), QStringLiteral("5")},         // CAIXA GERAL
        {QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30")}, // DUPLICATAS A RECEBER
        {QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("75")}};  // DUPLICATAS A PAGAR
    QStringList m_antes;
};

// A receivable of the census's customer (9001), R$ 40,00, saved as its window saves it.
inline contas::TResultadoGravacao GravaContaReceberDoCenso(platform::db::Connection &conexao,
                                                           contas::TContaReceber &conta)
{
    conta.documento = QStringLiteral("CENSO-1");
    conta.historico = QStringLiteral("PARCELA DO CENSO");
    conta.emissao = QDate(2026, 12, 1);
    conta.vencimento = QDate(2026, 12, 31);
    conta.valor = platform::Currency(40);
    conta.idCliente = 9001;
    conta.idContaPlano = 22; // VENDA DE MERCADORIAS
    contas::TContextoReceber contexto;
    contexto.documentoDigitado = conta.documento;
    contexto.idContaPlanoLista = conta.idContaPlano;
    contexto.contaCtasReceber = 30;
    contexto.nomeCliente = QStringLiteral("CLIENTE DO CENSO");
    auto gancho = test::RecordingMessageHook::install();
    return contas::GravaContaReceberDialogo(conexao, conta, contexto);
}

// The receipts of the document reversed (the money back out of the cash) and the receivable cancelled, as
// their windows do.
inline void EstornaECancelaContaReceber(platform::db::Connection &conexao, const QString &documento, int id)
{
    auto gancho = test::RecordingMessageHook::install();
    gancho->defaultAnswer = platform::AnswerYes;
    for (const contas::TRecebimentoFeito &r : contas::ContasRecebidasDoDocumento(conexao, documento)) {
        contas::TDadosEstornoRecebimento estorno;
        estorno.idContaReceber = r.idContaReceber;
        estorno.documento = r.documento;
        estorno.destino = QStringLiteral("<Dinheiro>");
        estorno.diferenca = contas::DiferencaDoRecebimento(conexao, r);
        EXPECT_TRUE(contas::EstornaRecebimento(conexao, estorno)) << gancho->texts().join(u'|').toStdString();
    }
    ContaParaCancelar cancelar;
    cancelar.ID_CTAREC = id;
    cancelar.DOCUMENTO = documento;
    if (const auto carregada = contas::CarregaConta(conexao, id))
        cancelar.INV_REFERENCIA = carregada->referencia;
    EXPECT_TRUE(Excluir_ContaReceber(conexao, cancelar, 0, QString()))
        << gancho->texts().join(u'|').toStdString();
}

// A payable of the census's supplier (9001), R$ 25,00, scheduled ("Agendada", no posting) as its window
// saves it.
inline contas::TResultadoGravacao GravaAgendamentoDoCenso(platform::db::Connection &conexao,
                                                          contas::TContaPagar &pagar)
{
    pagar.documento = QStringLiteral("CENSO-A1");
    pagar.historico = QStringLiteral("AGENDAMENTO DO CENSO");
    pagar.emissao = QDate(2026, 12, 1);
    pagar.vencimento = QDate(2027, 2, 1);
    pagar.valor = platform::Currency(25);
    pagar.tipo = QStringLiteral("A");
    pagar.idFornecedor = 9001;
    pagar.idContaPlano = 136; // FRETES E CARRETOS
    contas::TContextoPagar contexto;
    contexto.agendada = true;
    contexto.documentoDigitado = pagar.documento;
    contexto.dataServidor = pagar.emissao;
    contexto.nomeFornecedor = QStringLiteral("FORNECEDOR DO CENSO");
    auto gancho = test::RecordingMessageHook::install();
    const auto r = contas::GravaContaPagarDialogo(conexao, pagar, contexto);
    EXPECT_TRUE(r.gravado) << gancho->texts().join(u'|').toStdString();
    return r;
}

// The payable cancelled as the payables' "Excluir" cancels it.
inline void CancelaContaPagar(platform::db::Connection &conexao, int id, const QString &tipo,
                              const QString &documento)
{
    auto gancho = test::RecordingMessageHook::install();
    gancho->defaultAnswer = platform::AnswerYes;
    ContaPagarParaCancelar cancelar;
    cancelar.ID_CTAPAG = id;
    cancelar.TIP_CTAPAG = tipo;
    cancelar.DOCUMENTO = documento;
    EXPECT_TRUE(Excluir_ContaPagar(conexao, cancelar, 0, 0, QString()))
        << gancho->texts().join(u'|').toStdString();
}

// A fixed expense of the census's supplier (9001), R$ 300,00 every month, saved as the fixed expenses' window
// saves it (its own checks first).
inline contas::TContaPagarFixa FixaDoCenso(platform::db::Connection &conexao)
{
    contas::TContaPagarFixa fixa = contas::NovaContaFixa(conexao);
    fixa.historico = QStringLiteral("ALUGUEL DO CENSO");
    fixa.documento = QStringLiteral("CENSO-F");
    fixa.idFornecedor = 9001;
    fixa.valor = platform::Currency(300);
    fixa.emissao = QDate(2026, 12, 1);
    fixa.vencimento = QDate(2027, 1, 10);
    fixa.periodicidade = 30;
    fixa.idContaPlano = 136; // FRETES E CARRETOS
    EXPECT_EQ(contas::RecusaContaFixa(fixa), QString());
    EXPECT_TRUE(contas::GravaContaFixa(conexao, fixa));
    return fixa;
}

// The fixed expense deleted as its window deletes it (the question answered yes).
inline void ExcluiFixaDoCenso(int id)
{
    auto gancho = test::RecordingMessageHook::install();
    gancho->defaultAnswer = platform::AnswerYes;
    EXPECT_TRUE(contas::ExcluiContaFixa(id)) << gancho->texts().join(u'|').toStdString();
}

// A cheque of the census's customer paying its receivable 9001, read from its band (the banks as the program
// loads them from the official list in `referencias`), saved and sent to collection as its window does.
inline void ChequeEmCobrancaDoCenso(platform::db::Connection &conexao, const QString &referencias)
{
    EXPECT_GT(CarregaTabelasReferencia(conexao, referencias).bancos, 0);
    auto gancho = test::RecordingMessageHook::install();
    shared::TChequePre cheque;
    ASSERT_TRUE(
        shared::AplicaBanda(conexao, test::banda("341", "1234", "018", "000777", "0000123456"), true, cheque))
        << gancho->texts().join(u'|').toStdString();
    cheque.idContaReceber = 9001;
    cheque.idCliente = 9001;
    cheque.valor = platform::Currency(30);
    cheque.emissao = QDate(2026, 12, 1);
    cheque.bomPara = QDate(2027, 1, 15);
    ASSERT_TRUE(GravaChequePre(conexao, cheque)) << gancho->texts().join(u'|').toStdString();
    EXPECT_GT(EnviaChequeCobranca(conexao, cheque.id, QStringLiteral("CENSO")), 0)
        << gancho->texts().join(u'|').toStdString();
}

// A filter of the module's window made through its filter window: the first text field, "A". True when its
// chip shows.
inline bool FiltraPelaJanela(TFormBrowse &b)
{
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&vigia] {
        auto *f = qobject_cast<TFormFiltros *>(QApplication::activeModalWidget());
        if (!f)
            return;
        vigia.stop();
        for (int i = 0; i < f->ComboBoxNomeCampo->count(); ++i) {
            f->ComboBoxNomeCampo->setCurrentIndex(i);
            f->ComboBoxNomeCampoExit();
            if (f->PanelString->isVisible()) {
                f->ComboBoxTexto->setEditText(QStringLiteral("A"));
                f->BitBtnFiltrarClick();
                break;
            }
        }
        if (f->isVisible())
            f->reject();
    });
    vigia.start();
    b.Filtro_ChamarTela(true, -1);
    return b.faixa->PanelFiltros->findChild<QLabel *>(QStringLiteral("label_Filtro_0")) != nullptr;
}

} // namespace tavil::backoffice::test_censo
