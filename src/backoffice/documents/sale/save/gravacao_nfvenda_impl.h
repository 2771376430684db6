// The state and the steps of one sale invoice save (TGravacaoNFVenda::Impl), shared by the files of the
// writer: gravacao_nfvenda.cpp runs the steps in order; each gravacao_nfvenda_<step>.cpp holds a group.
#pragma once

#include "backoffice/documents/sale/save/campos_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/linha_gravacao_nfvenda.h"

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"
#include "shared/routines/business/issuer_facts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QRegularExpression>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/sale/model/alteracao_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/taxes/ibpt.h"

namespace tavil::backoffice::sale_save {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Param;
using platform::db::Query;
using platform::db::Transaction;

namespace gravacao {

using FalhaEtapa = TFalhaGravacao;

// The register type of the invoice's row in the fiscal register: printed-form invoices, NF-e, and NF-e of
// a store in Santa Catarina that has issued NFC-e (read on `transacao` when given).
inline QString tipoRegistroPAF(const QString &modelo, Connection &conexao, Transaction *transacao)
{
    if (modelo != QLatin1String("55"))
        return QStringLiteral("A2_NF");
    return shared::ExisteNFCeEmitidaSC(conexao, transacao) ? QStringLiteral("A2_NFE_SC")
                                                           : QStringLiteral("A2_NFE");
}

// An active NF-e series (model 55): its invoices get the electronic document's row and, once recorded,
// the NF-e dialog; the others are printed on the pre-printed form.
inline bool serieNFeAtiva(Connection &conexao, Transaction *transacao, const QString &serie,
                          const QString &modelo)
{
    if (modelo != QLatin1String("55"))
        return false;
    Query q(conexao,
            QStringLiteral("select 1 from TB_NFVENDA_GEN_ID where NF_STATUS = 'A' and NF_MODELO = '55' "
                           "and NF_SERIE = :S"),
            transacao);
    q.param(QStringLiteral("S")).setString(serie);
    q.open();
    return !q.eof();
}

inline QString mensagemNumeroUsado()
{
    return QStringLiteral("O número da nota foi utilizado por outro usuário.\rTente gravar novamente.");
}

using campos::inteiro;
using campos::texto;
using campos::valor;

// A text parameter that is null when empty (AtribuiParametro).
inline void textoOuNulo(Param &p, const QString &v)
{
    if (v.isEmpty())
        p.setNull();
    else
        p.setString(v);
}

inline void inteiroOuNulo(Param &p, int v, int minimo = 1)
{
    if (v < minimo)
        p.setNull();
    else
        p.setInteger(v);
}

inline Currency centavos(Currency v)
{
    return v.rounded(2);
}

// The statements of one save, each prepared once and run again for every line, with its parameters in the
// order its text names them first (found by name once).
struct Preparadas
{
    struct Preparada
    {
        std::unique_ptr<Query> consulta;
        std::vector<Param *> parametros;
    };
    Transaction &t;
    std::map<QString, Preparada> consultas;

    Preparada &preparada(const QString &sql)
    {
        auto &p = consultas[sql];
        if (!p.consulta) {
            p.consulta = std::make_unique<Query>(t.connection(), sql, &t);
            for (const QString &nome : p.consulta->paramNames())
                p.parametros.push_back(&p.consulta->param(nome));
        }
        p.consulta->clearParams();
        return p;
    }

    Query &obtem(const QString &sql) { return *preparada(sql).consulta; }
};

// Runs one statement; a database error becomes the step's failure with its message.
inline void executa(Preparadas &prep, const QString &sql, const std::function<void(Query &)> &liga,
                    const QString &mensagem, MessageKind tipo = MessageKind::Error)
{
    try {
        Query &q = prep.obtem(sql);
        if (liga)
            liga(q);
        q.execute();
    } catch (const DbError &e) {
        throw FalhaEtapa{mensagem, tipo, e.message(), e.isLostConnection()};
    }
}

// The same with the statement's parameters bound in the order its text names them (`parametros[k]`).
inline void executaEmOrdem(Preparadas &prep, const QString &sql,
                           const std::function<void(Query &, Param *const *parametros)> &liga,
                           const QString &mensagem, MessageKind tipo = MessageKind::Error)
{
    try {
        Preparadas::Preparada &p = prep.preparada(sql);
        liga(*p.consulta, p.parametros.data());
        p.consulta->execute();
    } catch (const DbError &e) {
        throw FalhaEtapa{mensagem, tipo, e.message(), e.isLostConnection()};
    }
}

// One field of a dataset copied into the parameter of the same name, by the field's kind.
inline void copiaCampo(Query &q, const platform::dataset::Field &f, const QString &coluna)
{
    Param &p = q.param(coluna);
    if (f.isNull()) {
        p.setNull();
        return;
    }
    switch (f.dataType()) {
    case platform::ftString:
    case platform::ftMemo:
        p.setString(f.asString());
        break;
    case platform::ftInteger:
    case platform::ftSmallint:
        p.setInteger(f.asInteger());
        break;
    case platform::ftFloat:
    case platform::ftFMTBcd:
        p.setDouble(f.asFloat());
        break;
    default:
        p.setCurrency(f.asCurrency());
    }
}

inline void copiaCampo(Query &q, const ClientDataSet &ds, const QString &coluna, const QString &campo)
{
    copiaCampo(q, ds.fieldByName(campo), coluna);
}

// The columns of a line's child row, each from a field of the line.
struct ColunaFilha
{
    const char *coluna;
    CampoLinha campo;
};

inline void insereFilha(Preparadas &t, const TLinhaGravacaoNFVenda &linha, int idItem, const char *tabela,
                        std::initializer_list<ColunaFilha> colunas, const QString &mensagem,
                        const std::function<void(Query &)> &ajusta = {})
{
    // The statement's text, made once per table and columns (a table is written line after line).
    struct Texto
    {
        std::vector<QByteArray> colunas;
        QString sql;
    };
    // Found by the address of the table's name (a name written in the code); the columns confirm it.
    static thread_local std::map<const char *, Texto> textos;
    Texto &feito = textos[tabela];
    const bool mesmas =
        feito.colunas.size() == colunas.size() &&
        std::equal(colunas.begin(), colunas.end(), feito.colunas.begin(),
                   [](const ColunaFilha &c, const QByteArray &feita) { return feita == c.coluna; });
    if (!mesmas) {
        QStringList nomes{QStringLiteral("ID_NFVITEM")};
        QStringList params{QStringLiteral(":ID_NFVITEM")};
        feito.colunas.clear();
        for (const auto &c : colunas) {
            nomes << QString::fromLatin1(c.coluna);
            params << QLatin1Char(':') + QString::fromLatin1(c.coluna);
            feito.colunas.emplace_back(c.coluna);
        }
        feito.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')),
                             params.join(QLatin1Char(',')));
    }
    executaEmOrdem(
        t, feito.sql,
        [&](Query &q, Param *const *p) {
            p[0]->setInteger(idItem);
            int k = 1;
            for (const auto &c : colunas)
                linha.copia(*p[k++], c.campo);
            if (ajusta)
                ajusta(q);
        },
        mensagem);
}

// The line child tables, removed before the lines of a recorded invoice are written again.
// The child tables of a recorded invoice's lines, in the order they are emptied, each with the message a
// failure of its delete shows.
struct TTabelaFilha
{
    const char *tabela;
    const char *mensagem;
    platform::MessageKind tipo;
};
constexpr platform::MessageKind kAviso = platform::MessageKind::Warning;
constexpr platform::MessageKind kInforma = platform::MessageKind::Information;
const TTabelaFilha kTabelasFilhas[] = {
    {"TB_NFV_ITEM_ST", "Erro na exclusão da tabela de Item - Substituição Tributária", kAviso},
    {"TB_NFV_ITEM_ICMS", "Erro na exclusão da tabela de Item - ICMS", kAviso},
    {"TB_NFV_ITEM_COFINS", "Erro na exclusão da tabela de Item - COFINS", kInforma},
    {"TB_NFV_ITEM_PIS", "Erro na exclusão da tabela de Item - PIS", kInforma},
    {"TB_NFV_ITEM_IPI", "Erro na exclusão da tabela de Item - IPI", kInforma},
    {"TB_NFV_ITEM_FCP", "Erro na exclusão da tabela de Item - FCP", kAviso},
    {"TB_NFV_ITEM_COMISSAO", "Erro na exclusão da tabela de Item - Comissão", kInforma},
    {"TB_NFV_ITEM_COMBUSTIVEL", "Erro na exclusão da tabela de Item - combustível", kAviso},
    {"TB_NFV_ITEM_ISS", "Erro na exclusão da tabela de Item - ISS", kInforma},
    {"TB_NFV_SERIAL", "Erro na exclusão da tabela de vendas de seriais", kInforma},
    {"TB_NFV_ITEM_OBSERV", "Erro na exclusão da tabela de observações do item", kInforma},
    {"TB_NFV_ITEM_EXPORTACAO", "Erro na exclusão da tabela de itens de exportação.", kInforma},
    {"TB_NFV_ITEM_ARMA", "Erro na exclusão da tabela de itens de armas.", kInforma},
    {"TB_NFV_ITEM_DEVOLUCAO", "Erro na exclusão da tabela de itens de devolução.", kInforma},
    {"TB_NFV_ITEM_ICMS_PARTILHA", "Erro na exclusão da tabela de partilha.", kInforma},
    {"TB_NFV_LOTE", "Erro na exclusão da tabela de Lote", kInforma},
    {"TB_NFV_ITEM_LOCAIS", "Erro na exclusão da tabela de Locais", kInforma},
    {"TB_NFV_ITEM_NFCOMPRA", "Erro na exclusão da tabela de itens de importação da nota de compra.",
     kInforma},
    {"TB_NFV_ITEM_PRCATACADO", "Erro na exclusão da tabela de itens da tabela TB_NFV_ITEM_PRCATACADO.",
     kInforma}};

// The links of a line to the document lines it was imported from (DAV, service-order and rental items).
const char *const kVinculosDaLinha[] = {"TB_PED_VENDA_NFVENDA", "TB_OS_NFVENDA", "TB_LOCACAO_NFVENDA"};

// A return of goods to a supplier (lines of purchase invoices returned whole): the purchase invoices whose
// payables the user chose to cancel, each once, and whether the reminder to check the finances is due
// after the commit. Asked before the save's transaction starts, so no row stays locked while the question
// is open.
struct TDevolucaoFornecedor
{
    std::vector<int> comprasEstornadas;
    bool lembraFinanceiro = false;
};

inline TDevolucaoFornecedor PerguntaDevolucaoFornecedor(TDadosNFVenda &dados, Connection &conexao,
                                                        const TContextoGravacaoNFVenda &ctx)
{
    TDevolucaoFornecedor r;
    auto &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    std::vector<int> linhas;
    const auto &situacao = itens.fieldByName("STATUSGRAVACAO");
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(situacao) != QLatin1String("D"))
            linhas.push_back(i + 1);
    }
    if (linhas.empty())
        return r;
    const QString cfop = dados.estado.EditCFOP.trimmed();
    const bool remessa = shared::CFOPSaidaRemessaRetorno(cfop);
    auto primeira = linhas.begin();
    for (; primeira != linhas.end(); ++primeira) {
        itens.setRecNo(*primeira);
        if (texto(itens, "DEV_INTEGRAL") == QLatin1String("S"))
            break;
    }
    if (primeira == linhas.end()) {
        itens.setRecNo(linhas.front());
        r.lembraFinanceiro =
            texto(itens, "DEV_INTEGRAL") == QLatin1String("N") && !remessa && !ctx.itensDeNFCompra;
        return r;
    }
    if (inteiro(itens, "DEV_FORMA_PAGTO") == 1 || remessa || cfop.isEmpty() ||
        !shared::CfopEhDevolucao(conexao, nullptr, cfop))
        return r;
    bool perguntou = false;
    for (auto l = primeira; l != linhas.end(); ++l) {
        itens.setRecNo(*l);
        const int compra = inteiro(itens, "DEV_ID_NFCOMPRA");
        if (compra <= 0 || std::find(r.comprasEstornadas.begin(), r.comprasEstornadas.end(), compra) !=
                               r.comprasEstornadas.end())
            continue;
        if (!perguntou) {
            if (shared::CaixaMensagem(
                    QStringLiteral(
                        "Deseja cancelar as contas a pagar da nota fiscal de compra que está sendo "
                        "devolvida?"),
                    QStringLiteral("Cancelamento das Contas a Pagar"),
                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                break;
            perguntou = true;
        }
        r.comprasEstornadas.push_back(compra);
    }
    return r;
}

inline bool servico(const ClientDataSet &linha)
{
    return inteiro(linha, "ID_TIPO_ITEM") == 9;
}

} // namespace gravacao
using namespace gravacao;

struct TGravacaoNFVenda::Impl
{
    TGravacaoNFVenda &g;
    Transaction &t;
    ClientDataSet &cab;
    ClientDataSet &itens;
    int id = 0;
    int numero = 0;
    QString serie, modelo;
    bool nova = true;
    shared::TOpcaoSimples simples = shared::TOpcaoSimples::SemEmpresa;
    // A recorded invoice keeps the status it has (checked under the row lock before anything is written).
    QString statusGravado;
    Preparadas prep{t, {}};

    void etapa(TEtapaGravacaoNFVenda e, int n = 0, int total = 0, const QString &txt = QString());

    int proximaDaSerie();

    QString iedest();

    void executaCabecalho();

    void confereNumeroLivre();

    void gravaCabecalho();

    void gravaTransportador();

    void apagaAnteriores();

    // Read once per save: the approximate-tax rates of each product of the lines (the rate is the tax of
    // 100,00) and the write-off kind of each CFOP.
    std::map<int, std::array<Currency, 4>> taxasIBPT;
    std::map<QString, QString> baixaCFOP;
    int proximoIdItem = 0;
    // The line being written, read once from the dataset, and what the lines take of the header.
    std::optional<TLinhaGravacaoNFVenda> linha;
    int idNatOpe = 0, formaPagamento = 0, vendedor = 0;

    Currency tributoIBPT(int idIdent, int tipo, Currency valorItem);
    void leTaxasDosProdutos(const std::vector<int> &produtos);

    QString estBxDaLinha();

    int gravaLinha(int numItem);

    void gravaFilhas(int idItem);

    std::optional<Currency> le(const QString &sql, int chave, const std::function<void(Query &)> &liga = {});

    void gravaComissao(int idItem);
    std::optional<Currency> baseComissao;
    // Read once per save: the commission rate of each product's group (none: the product is not active,
    // a null rate: the group has none; every product of the lines when the sale pays commission) and the
    // seller's rate for the sale's kind.
    std::map<int, std::optional<std::optional<Currency>>> comissaoGrupo;
    std::optional<Currency> comissaoVendedor;

    void gravaSeriaisELotes(int numItemForm, int idItem);
    // The serials' and lots' records of each line by its NUM_ITEM, read once by the walk of the lines.
    std::optional<std::map<int, std::vector<int>>> seriaisPorLinha, lotesPorLinha;
    std::optional<bool> devolucaoNova; // a new invoice of a return nature

    void gravaItens();
    std::vector<std::pair<int, int>> novosIds;

    // The stock-location entries posted by this save: a copy of the window's, on the save's transaction.
    std::unique_ptr<shared::TProdutoLocais> locais;

    void preparaLocais();

    void gravaLocaisRemovidos();

    void gravaComposicao(int numItemForm, int idItem, bool baixa);

    void gravaEstoqueDasLinhas();

    // The stock of a printed-form series moves with the save (model 55 moves it at authorisation); a
    // recorded invoice first gives back what its old lines took.
    bool movimentaEstoque() const { return modelo != QLatin1String("55"); }

    void estornaEstoque();

    // Keeps the lines brought from fiscal coupons as lines that move no stock (every model: an NF-e's
    // authorisation leaves them alone too) and answers their keys.
    std::set<int> marcaLinhasDeCupom();

    void baixaEstoque(const std::set<int> &doCupom);

    bool fatura() const;

    void gravaFinanceiro();

    void gravaServicosImportados();

    TNotaFinanceiro notaFinanceiro() const;

    void gravaNFe();

    void gravaExportacao();

    // An active fiscal printer keeps the DAVs, pre-sale cards and service orders as they are (the
    // printer's own documents settle them); read once per save.
    std::optional<bool> impressoraFiscal;
    bool impressoraFiscalAtiva();

    std::pair<int, QString> situacaoOS(int idItemOS);

    void gravaVinculosDocumentos();

    void gravaComplemento();

    void gravaRetornos();

    void leRegistroPAF();

    // The fiscal register's row of a new invoice; its integrity key is written after the commit.
    int idRegistroPAF = 0;
    void gravaRegistroPAF();

    void gravaVinculosManuais();
    std::vector<std::pair<int, int>> novasReferencias;

    void disparaGatilhos();
};

} // namespace tavil::backoffice::sale_save
