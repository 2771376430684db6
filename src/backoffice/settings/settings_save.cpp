/*
 * Writes the settings form to the database and creates the fixed service product, each job in a
 * transaction of its own. GravaParametrizacoes takes a filled TGravacaoParametrizacoes, runs its
 * steps in order on one Transaction and answers with a text, leaving the display of a failure to
 * its caller. CadastraProdutoServico looks for the bar code first, then inserts the linked stock
 * rows and shows its messages itself. Both tie a text to the step in progress, so that a failure
 * is told by what was being saved.
 */
#include "backoffice/settings/settings_save.h"

#include "backoffice/settings/settings_table.h"
#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/system/program_values.h"

#include <optional>

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// Audit types handed to GravaAuditoria: 11 goes with a change of the zero-stock sale option, 6
// with the opening balance of the service product.
constexpr int kAuditoriaEstoqueNegativo = 11;
constexpr int kAuditoriaSaldoEstoque = 6;
constexpr int kFiltroInicialPadrao = 99;

// A failure of one step: the text shown for it.
struct FalhaEtapa
{
    // Shown to the user as it stands; the cause caught by the step is not carried along.
    QString mensagem;
};

} // namespace

QString GravaParametrizacoes(Connection &conexao, const TGravacaoParametrizacoes &gravacao)
{
    // Declared outside the try so that the handler can still read it. Each step sets it before it
    // touches the database; set afterwards, a failure would be reported under the previous step's
    // text.
    QString etapa;
    try {
        const QString chaveTabelaPreco = shared::TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco();
        bool tabelaPrecoLigada = false;
        // Only the shared row (employee 0) holding exactly "S" counts. The last matching entry
        // decides: "S" followed by "N" for the same key leaves the flag off, and a row of employee
        // 7 does not change it.
        for (const TValorParametro &valor : gravacao.valores)
            if (valor.chave == chaveTabelaPreco && valor.idFuncionario == 0)
                tabelaPrecoLigada = valor.conteudo == QLatin1String("S");
        // The price-table option switched on here is offered to the other modules before the transaction
        // opens; the answer is written in it.
        const QString demaisModulos =
            tabelaPrecoLigada ? shared::TPesqTabelaPrecos::PerguntaDemaisModulos(conexao, chaveTabelaPreco)
                              : QString();
        Transaction transacao(conexao, TransactionOptions::readWrite());
        for (const TValorParametro &valor : gravacao.valores) {
            // Rebuilt for each key, so a failure on VIAS_RECIBO reads "Não foi possível gravar o
            // parâmetro VIAS_RECIBO.", two carriage returns and the database's message.
            etapa = QStringLiteral("Não foi possível gravar o parâmetro %1.").arg(valor.chave);
            shared::GravaParametroTransacao(conexao, transacao, valor.chave, valor.conteudo, valor.descricao,
                                            valor.idFuncionario);
        }
        // Empty both when the option is off, and so nothing was asked, and when the answer itself
        // came back empty; neither case writes anything for the other modules.
        if (!demaisModulos.isEmpty()) {
            etapa =
                QStringLiteral("Não foi possível gravar o parâmetro de tabela de preços dos demais módulos.");
            shared::TPesqTabelaPrecos::GravarDemaisModulos(conexao, transacao, chaveTabelaPreco,
                                                           demaisModulos);
        }

        etapa = QStringLiteral("Não foi possível gravar os horários de backup.");
        GravaHorariosBackup(conexao, transacao, gravacao.horariosBackup);

        etapa = QStringLiteral("Não foi possível gravar na tabela de parâmetros de funcionários.");
        // Filtered by employee alone, so the reset reaches all of that employee's rows in the
        // table, whatever the module. An employee without rows is no error: the update then
        // changes nothing.
        Query filtros(conexao,
                      QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = :FILTRO "
                                     "where ID_FUNCIONARIO = :ID_FUNCIONARIO"),
                      &transacao);
        filtros.param(QStringLiteral("FILTRO")).setInteger(kFiltroInicialPadrao);
        filtros.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(gravacao.idFuncionario);
        filtros.execute();

        // The flag decides, not the list: with the flag off, a filled tiposConsultaSPC is ignored.
        if (gravacao.gravaTiposConsultaSPC) {
            etapa = QStringLiteral("Não foi possível gravar na tabela de parâmetros de consulta SPC.");
            GravaTiposConsultaSPC(conexao, transacao, gravacao.tiposConsultaSPC);
        }

        if (gravacao.estoqueNegativoAlterado) {
            etapa = QStringLiteral("Não foi possível gravar a auditoria da venda com estoque zerado.");
            // GravaAuditoria reports failure by returning false. Throwing turns that into the same
            // path as a database error, so the commit is not reached and the option cannot change
            // without its audit row.
            if (!shared::GravaAuditoria(conexao,
                                        TextoAuditoriaEstoqueNegativo(gravacao.estoqueNegativoLigado),
                                        shared::VersaoBuildAtual(), kAuditoriaEstoqueNegativo,
                                        qint16(gravacao.idFuncionario), &transacao))
                throw DbError(QStringLiteral("falha ao gravar a auditoria"));
        }
        // The commit can fail after each step has succeeded, so it needs a text of its own.
        etapa = QStringLiteral("Não foi possível concluir a gravação dos parâmetros.");
        transacao.commit();
        return QString();
    } catch (const DbError &erro) {
        return etapa + QStringLiteral("\r\r") + erro.message();
    }
}

// Works in three stages: the bar code check, the inserts in one transaction, and the
// fiscal-register work after the commit. Only the first two can yield Falhou; once the commit is
// done the answer is Cadastrado.
TResultadoProdutoServico CadastraProdutoServico(Connection &conexao, int idFuncionario)
{
    const QString codBarra = QString::fromLatin1(kCodBarraProdutoServico);
    // Read as UTF-8 because the description holds accented letters; the bar code is digits only,
    // so Latin-1 serves there.
    const QString descricao = QString::fromUtf8(kDescricaoProdutoServico);
    try {
        Query existe(conexao, QStringLiteral("select TEP.COD_BARRA from TB_EST_PRODUTO TEP "
                                             "where TEP.COD_BARRA = :COD_BARRA"));
        existe.param(QStringLiteral("COD_BARRA")).setString(codBarra);
        existe.open();
        // The bar code alone identifies the product, so one with this code and another description
        // also counts as existing. This way out shows no message.
        if (!existe.eof())
            return TResultadoProdutoServico::JaExiste;
    } catch (const DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível cadastrar produto automaticamente."),
                               MessageKind::Information);
        return TResultadoProdutoServico::Falhou;
    }

    // Kept outside the try because the fiscal-register call after the commit needs the identifier
    // generated inside it.
    int idIdentificador = 0;
    try {
        Transaction transacao(conexao, TransactionOptions::readWrite());
        // Runs one step and replaces a std::exception from it with FalhaEtapa carrying the step's
        // text. Opening the transaction and committing are not wrapped, so a DbError from them
        // goes to the second handler, which shows only the general message.
        auto etapa = [&](const QString &mensagem, auto &&passo) {
            try {
                passo();
            } catch (const std::exception &) {
                throw FalhaEtapa{mensagem};
            }
        };
        int idEstoque = 0;
        etapa(QStringLiteral("Não foi possível incluir o produto."), [&] {
            // The key is fetched before the insert because the identifier row below must carry the
            // same number.
            idEstoque = shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_ESTOQUE_ID"));
            Query q(conexao,
                    QStringLiteral(
                        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, PRC_VENDA, ID_CTI, "
                        "UNI_MEDIDA, CFOP) values (:ID_ESTOQUE, :DESCRICAO, 99, 1, 'NNN', 'UN', '5949')"),
                    &transacao);
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
            q.param(QStringLiteral("DESCRICAO")).setString(descricao);
            q.execute();
        });
        etapa(QStringLiteral("Não foi possível incluir na tabela de identificador."), [&] {
            idIdentificador =
                shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_EST_IDENTIFICADOR_ID"), 1);
            Query q(conexao,
                    QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                                   "values (:ID_IDENTIFICADOR, :ID_ESTOQUE)"),
                    &transacao);
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
            q.execute();
        });
        etapa(QStringLiteral("Não foi possível incluir na tabela de produtos."), [&] {
            // The quantity 999999 appears three times: here, as SALDO_NOVO in the balance row and
            // in the audit text. The three have to change together, or the history would disagree
            // with the stock.
            Query q(conexao,
                    QStringLiteral(
                        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, DESC_CMPL, "
                        "CST) values (:ID_IDENTIFICADOR, 999999, :COD_BARRA, 'Cadastrado "
                        "automaticamente.', '041')"),
                    &transacao);
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
            q.param(QStringLiteral("COD_BARRA")).setString(codBarra);
            q.execute();
        });
        etapa(QStringLiteral("Não foi possível gravar no controle de alterações de saldo de estoque."), [&] {
            Query q(conexao,
                    QStringLiteral(
                        "insert into TB_EST_SALDO_ALTERADO (ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, "
                        "PRC_MEDIO, ID_FUNCIONARIO, CUSTO_MED_ALTERADO) values (:ID_IDENTIFICADOR, 0, "
                        "999999, 1, :ID_FUNCIONARIO, 'N')"),
                    &transacao);
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
            q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
            q.execute();
            // With identifier 57 the text is "57 - PRESTAÇÃO DE SERVIÇO MUNICIPAL -> Qtd anterior
            // = 0 / Nova Qtd = 999999".
            const QString texto = QStringLiteral("%1 - %2 -> Qtd anterior = 0 / Nova Qtd = 999999")
                                      .arg(idIdentificador)
                                      .arg(descricao);
            // The balance row and its audit row share one step and so one failure text. The text
            // of the DbError thrown here is not shown by either handler below.
            if (!shared::GravaAuditoria(conexao, texto, shared::VersaoBuildAtual(), kAuditoriaSaldoEstoque,
                                        qint16(idFuncionario), &transacao))
                throw DbError(QStringLiteral("auditoria"));
        });
        transacao.commit();
    } catch (const FalhaEtapa &falha) {
        shared::MostraMensagem(falha.mensagem, MessageKind::Information);
        shared::MostraMensagem(QStringLiteral("Não foi possível cadastrar produto automaticamente."),
                               MessageKind::Information);
        return TResultadoProdutoServico::Falhou;
    } catch (const DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível cadastrar produto automaticamente."),
                               MessageKind::Information);
        return TResultadoProdutoServico::Falhou;
    }

    shared::MostraMensagem(QStringLiteral("Produto cadastrado automaticamente: \r") + descricao,
                           MessageKind::Information);
    // The fiscal-register integrity key of the new item and the count of its register group; the
    // product is already saved, so a failure here is only reported.
    try {
        // If this call throws, the register count after it is skipped too; the error is reported
        // and the result stays Cadastrado.
        shared::TrataChavePAF(&conexao, QStringLiteral("E2"), idIdentificador, 2);
        shared::ControlaRegistrosPAF(&conexao, QStringLiteral("PX"), 1, 2);
    } catch (const DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("CadastraProdutoServico"), erro, &conexao);
    }
    return TResultadoProdutoServico::Cadastrado;
}

} // namespace tavil::backoffice
