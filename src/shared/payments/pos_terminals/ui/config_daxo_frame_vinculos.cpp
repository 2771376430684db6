// The frame's saves: the tested connection, the links between tills and terminals, their grid.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "platform/db/query.h"
#include "shared/payments/pos_terminals/consultas_pos.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared::pos {

namespace {

// Roles for the link's key, kept in the first cell of each grid row. They start at Qt::UserRole,
// the first role Qt leaves to applications, so they don't clash with the displayed text.
enum Papel { PapelPdv = Qt::UserRole, PapelIntegradora, PapelSerial };

} // namespace

// Rebuilds the whole grid from the stored links. The duplicate checks and the deletion read their
// data from these rows, so it must run after each change to the links.
void TfraConfigDaxo::CarregaGrade()
{
    DBGrid2->setRowCount(0);
    for (const TVinculoPos &v : TConsultasPos(m_conexao).Vinculos()) {
        const int linha = DBGrid2->rowCount();
        DBGrid2->insertRow(linha);
        const QStringList textos{QStringLiteral("%1").arg(v.idPdv, 3, 10, QLatin1Char('0')),
                                 v.integradoraTexto,
                                 v.serial,
                                 v.apelido,
                                 v.modeloTexto,
                                 v.codigoAtivacao,
                                 v.impViaEstabelecimento};
        // The table takes ownership of the items, and setRowCount(0) deletes them at the next
        // load. Filling by row number relies on sorting being off, as it is by default: a sorted
        // table could move the row between two cells.
        for (int c = 0; c < textos.size(); ++c)
            DBGrid2->setItem(linha, c, new QTableWidgetItem(textos[c]));
        // The key is kept as raw values because the cells show formatted text: till 7 appears as
        // "007" and the integrator as its name.
        DBGrid2->item(linha, 0)->setData(PapelPdv, v.idPdv);
        DBGrid2->item(linha, 0)->setData(PapelIntegradora, v.integradora);
        DBGrid2->item(linha, 0)->setData(PapelSerial, v.serial);
    }
    DBGrid2->resizeColumnsToContents();
    // Choosing the first row gives the delete button a row to work on right after loading.
    if (DBGrid2->rowCount() > 0)
        DBGrid2->selectRow(0);
}

// Sends a small made-up order to the server typed in the boxes, not the saved one, and succeeds if
// any answer object comes back. Nothing is stored here.
bool TfraConfigDaxo::TestaConexao()
{
    uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, testando comunicação com o Daxo..."), false, false);
    TDaxo_Manager daxo(EditCaminhoServer->text().trimmed(), edtPorta_Daxo->text(), 1);
    daxo.ETeste = true;
    TPayload pedido;
    pedido.MachineSerial = QStringLiteral("ZZZZ_TESTE_ZZZZ");
    pedido.Value = 1;
    pedido.Type = QStringLiteral("CREDIT");
    pedido.Installments = 1;
    // The id is generated from the order itself, so the other fields are filled in first.
    pedido.transactionId = daxo.Gera_transactionID(QStringLiteral("00.000.000/0000-00"), pedido);
    // The answer is awaited only when the order was sent; a failed send ends the test at once.
    const bool ok = daxo.Enviar_Pedido(pedido) && daxo.Resposta_Pedido(pedido) != nullptr;
    // The wait popup closes on success and failure alike, before the caller shows a message or
    // moves the focus.
    FechaAguarde();
    return ok;
}

// Nothing is stored until the fields are valid, an unusual port is confirmed and the test has
// passed; leaving at any of these steps keeps the stored settings and the remembered server as
// they were.
void TfraConfigDaxo::bitbtnGravaDaxoClick()
{
    if (!ValidaServidorPorta())
        return;
    const QString padrao = QString::number(TDaxo_Manager::PortaPadrao_Daxo);
    const QString porta = edtPorta_Daxo->text();
    // Asks just when the port leaves the default: from the default to another port it asks, from
    // one non-default port to another, or back to the default, it doesn't. "No" is the preselected
    // button, and anything but "Yes" stops the save.
    if (porta != padrao && porta != PortaConfig_Daxo && PortaConfig_Daxo == padrao &&
        CaixaMensagem(
            QStringLiteral("Está sendo configurada uma porta diferente da padrão para o Daxo.\r\n"
                           "Certifique-se que o Daxo foi reconfigurado para essa nova porta.\r\nDeseja "
                           "prosseguir?"),
            QStringLiteral("Atenção"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes) {
        edtPorta_Daxo->setFocus();
        return;
    }
    if (!TestaConexao()) {
        EditCaminhoServer->setFocus();
        return;
    }
    Testou_Conexao = true;
    // Corrects the waiting time in case the box still has the focus, so that the value stored
    // below is a valid one.
    seEdtTimeOutExit();
    GravaParametroFuncionario(m_conexao, config_daxo::PARAM_Caminho_Server(), EditCaminhoServer->text(), {},
                              0);
    GravaParametroFuncionario(m_conexao, config_daxo::PARAM_Porta_Server(), porta, {}, 0);
    GravaParametroFuncionario(m_conexao, config_daxo::PARAM_TimeOut_Server(),
                              QString::number(seEdtTimeOut->value()), {}, 0);
    GravaParametroFuncionario(m_conexao, config_daxo::PARAM_ImpressaoPOS(),
                              chkImpPOS->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), {}, 0);
    // The remembered server must follow the save: Carrega_Caixas writes ServidorConfig_Daxo back
    // to the parameter, and an old value here would undo the change when the page is next shown.
    ServidorConfig_Daxo = EditCaminhoServer->text();
    PortaConfig_Daxo = porta;
    MostraMensagem(
        QStringLiteral("Teste de conexão com o Daxo realizado com sucesso.\r\nConfigurações de conexão "
                       "gravadas."),
        MessageKind::Information);
}

// Checks the fields one by one, then looks for conflicts among the grid's rows, and stores the
// link when none is found. Each refusal leaves the typed values in place for correction.
void TfraConfigDaxo::bitbtnGravaPOSClick()
{
    if (!ValidaServidorPorta())
        return;
    if (!Testou_Conexao) {
        Informa(QStringLiteral("Primeiro grave as configurações de ") + lblServidor->text() +
                    QStringLiteral(" e ") + lblPorta->text() +
                    QStringLiteral(" para testar a comunicação com o Daxo."),
                EditCaminhoServer);
        return;
    }
    if (cbCaixas->currentIndex() < 0) {
        Informa(QStringLiteral("Informe o ") + lblCaixa->text() + QLatin1Char('.'), cbCaixas);
        return;
    }
    if (cbIntegradora->currentIndex() < 0) {
        Informa(QStringLiteral("Informe a ") + lblIntegradora->text() + QLatin1Char('.'), cbIntegradora);
        return;
    }
    if (edtSerialPOS->text().trimmed().isEmpty()) {
        Informa(QStringLiteral("Informe o ") + lblSerial->text() + QLatin1Char('.'), edtSerialPOS);
        return;
    }
    if (cbModeloPOS->currentIndex() < 0) {
        Informa(QStringLiteral("Informe o ") + lblModelo->text() + QLatin1Char('.'), cbModeloPOS);
        return;
    }
    const QString apelido = edtApelido->text().trimmed();
    const int pdv = cbCaixas->currentData().toInt();
    const int integradora = cbIntegradora->currentIndex();
    const QString serial = edtSerialPOS->text();
    for (int linha = 0; linha < DBGrid2->rowCount(); ++linha) {
        const auto *chave = DBGrid2->item(linha, 0);
        // Till, integrator and serial together identify a link. A row with the same three is the
        // link being entered, so its own alias isn't reported here as belonging to another
        // terminal.
        const bool mesmaLinha = chave->data(PapelPdv).toInt() == pdv &&
                                chave->data(PapelIntegradora).toInt() == integradora &&
                                chave->data(PapelSerial).toString() == serial;
        // A filled alias must be unique across all tills, compared with case. Empty aliases may
        // repeat here; the second loop limits them.
        if (!apelido.isEmpty() && !mesmaLinha && DBGrid2->item(linha, 3)->text() == apelido) {
            Informa(QStringLiteral("O apelido \"") + apelido +
                        QStringLiteral("\" já está cadastrado para outro POS."),
                    edtApelido);
            return;
        }
    }
    // isHidden tells whether the box itself was hidden for the integrator. isVisible would also be
    // false whenever a parent isn't shown.
    if (!edtCodAtivacao->isHidden() && edtCodAtivacao->text().isEmpty()) {
        Informa(QStringLiteral("Informe o ") + lblCodAtivacao->text() + QLatin1Char('.'), edtCodAtivacao);
        return;
    }
    for (int linha = 0; linha < DBGrid2->rowCount(); ++linha) {
        const auto *chave = DBGrid2->item(linha, 0);
        // A till can have several terminals of one integrator if their aliases differ, and one of
        // them may have none. With till 1, integrator 0 and no alias in the grid, a second entry
        // without alias is refused, and one with the alias "Balcao" passes.
        if (chave->data(PapelPdv).toInt() == pdv && chave->data(PapelIntegradora).toInt() == integradora &&
            DBGrid2->item(linha, 3)->text() == apelido) {
            Informa(apelido.isEmpty()
                        ? QStringLiteral(
                              "Integradora já cadastrada para esse caixa.\r\nPara cadastrar um novo POS, "
                              "informe um apelido.")
                        : QStringLiteral(
                              "Integradora já cadastrada para esse caixa com o apelido informado.\r\nPara "
                              "cadastrar um novo POS, informe outro apelido."),
                    edtApelido);
            return;
        }
    }
    TVinculoPos vinculo;
    vinculo.idPdv = pdv;
    vinculo.integradora = integradora;
    vinculo.serial = serial;
    vinculo.modelo = cbModeloPOS->currentIndex();
    vinculo.codigoAtivacao = edtCodAtivacao->text();
    // The receipt option counts for PagBank alone; for the others "N" is saved whatever the box
    // holds.
    vinculo.impViaEstabelecimento =
        integradora == int(TIntegradoras::int_PagBank_PgSeguro) && chkImpComprovante->isChecked()
            ? QStringLiteral("S")
            : QStringLiteral("N");
    vinculo.apelido = apelido;
    TConsultasPos(m_conexao).GravaVinculo(vinculo);
    // Reloaded at once, so the new link takes part in the next duplicate check.
    CarregaGrade();
    // Prepares the form for the next terminal. The model keeps its last choice, and the activation
    // code is emptied by AjustaCamposIntegradora when the first integrator doesn't use it.
    if (cbCaixas->count() > 0)
        cbCaixas->setCurrentIndex(0);
    cbIntegradora->setCurrentIndex(0);
    edtSerialPOS->clear();
    edtApelido->clear();
    AjustaCamposIntegradora();
    cbCaixas->setFocus();
}

void TfraConfigDaxo::bitbtnExcluiPOSClick()
{
    // The current row is -1 when the grid is empty; then no question is asked.
    const int linha = DBGrid2->currentRow();
    if (linha >= 0 && DBGrid2->item(linha, 0) &&
        CaixaMensagem(QStringLiteral("Deseja excluir a configuração do Daxo?"), QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerNo) {
        // The link is deleted by the key kept in the row's first cell, the same three values the
        // save compares.
        const auto *chave = DBGrid2->item(linha, 0);
        TConsultasPos(m_conexao).ExcluiVinculo(chave->data(PapelPdv).toInt(),
                                               chave->data(PapelIntegradora).toInt(),
                                               chave->data(PapelSerial).toString());
        CarregaGrade();
    }
    // The focus returns to the grid whether or not something was deleted.
    DBGrid2->setFocus();
}

} // namespace tavil::shared::pos
