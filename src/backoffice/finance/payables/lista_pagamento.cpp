#include "backoffice/finance/payables/lista_pagamento.h"

#include <optional>

#include <QFile>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_file.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/estorno_contas.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::pagar {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

bool ValorDigitado(const QString &texto, Currency &valor)
{
    QString t = texto.trimmed().remove(QLatin1Char(' '));
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2);
    if (t.isEmpty()) {
        valor = Currency();
        return true;
    }
    // The last separator is the decimal one; the others group thousands.
    const int ponto = int(t.lastIndexOf(QLatin1Char('.')));
    const int virgula = int(t.lastIndexOf(QLatin1Char(',')));
    const int decimal = std::max(ponto, virgula);
    QString inteiro = decimal >= 0 ? t.left(decimal) : t;
    const QString fracao = decimal >= 0 ? t.mid(decimal + 1) : QString();
    inteiro.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    Currency c;
    if (!Currency::tryParse(fracao.isEmpty() ? inteiro : inteiro + QLatin1Char(',') + fracao, &c))
        return false;
    valor = Currency::fromRaw((c.abs().raw() + 50) / 100 * 100);
    return true;
}

int TListaPagamento::Localiza(const QString &documento) const
{
    for (int i = 0; i < int(contas.size()); ++i)
        if (contas[std::size_t(i)].documento == documento)
            return i;
    return -1;
}

Currency TListaPagamento::TotalPago() const
{
    Currency soma;
    for (const auto &c : contas)
        soma += c.pago;
    return soma;
}

bool TListaPagamento::FornecedoresDiferentes() const
{
    for (std::size_t i = 1; i < contas.size(); ++i)
        if (contas[i].idFornecedor != contas[i - 1].idFornecedor)
            return true;
    return false;
}

void TListaPagamento::Inclui(const TContaAPagar &conta)
{
    contas.push_back(conta);
    atual = int(contas.size()) - 1;
}

void TListaPagamento::ExcluiAtual()
{
    if (atual < 0 || atual >= int(contas.size()))
        return;
    contas.erase(contas.begin() + atual);
    atual = std::min(atual, int(contas.size()) - 1);
}

void TListaPagamento::EntraValorPago()
{
    if (conta().pago.isZero())
        conta().pago = conta().valor;
}

void TListaPagamento::AlteraValorPago(Currency valor)
{
    TContaAPagar &c = conta();
    c.pago = valor.abs();
    const Currency devido = c.valor + c.juros;
    if (c.pago < devido) {
        c.desconto = devido - c.pago;
        c.acrescimo = Currency();
    } else if (c.pago > devido) {
        c.acrescimo = c.pago - devido;
        c.desconto = Currency();
    }
}

void TListaPagamento::SaiDesconto()
{
    TContaAPagar &c = conta();
    c.desconto = c.desconto.abs();
    if (c.desconto.isZero())
        return;
    c.pago = c.valor + c.juros - c.desconto;
    EntraValorPago();
}

void TListaPagamento::SaiAcrescimo()
{
    TContaAPagar &c = conta();
    c.acrescimo = c.acrescimo.abs();
    c.pago = c.valor + c.juros + c.acrescimo;
}

QString TListaPagamento::ConfereValores(bool &parcial) const
{
    parcial = false;
    const TContaAPagar &c = contas[std::size_t(atual)];
    const Currency soma = c.pago - c.juros - c.acrescimo + c.desconto;
    if (soma > c.valor)
        return QStringLiteral(
            "A soma dos valores não está correta.\nO valor pago está maior do que\nValor da Conta - "
            "Descontos + Acréscimos + juros ");
    if (soma < c.valor) {
        parcial = true;
        return QStringLiteral(
            "O Valor pago está menor do que \nValor da Conta - Descontos + Acréscimos + juros \nO "
            "sistema irá criar uma conta nova com a diferença. \nConfirma ?");
    }
    return QString();
}

void TListaPagamento::DefineDataPagamento(const QDate &data)
{
    for (auto &c : contas)
        c.dataBaixa = data;
}

QString TListaPagamento::HistoricoPadrao() const
{
    if (contas.size() != 1)
        return QStringLiteral("Pagamento de Contas");
    const TContaAPagar &c = contas.front();
    return ((c.historico.contains(QLatin1String("Ref. NF")) ? QStringLiteral("Pagto. Compra ")
                                                            : QStringLiteral("Pagto. Contas ")) +
            c.documento + QStringLiteral(" - ") + c.fornecedor)
        .left(100);
}

bool TListaPagamento::VerificaContasPagas(Connection &conexao, bool avisa)
{
    bool removeu = false;
    for (std::size_t i = 0; i < contas.size();) {
        Query q(conexao,
                QStringLiteral("select 1 from V_CONTAS_PAGAR where ID_CTAPAG = :ID and TIP_CTAPAG <> 'F' "
                               "and coalesce(VLR_PAGTO, 0) = 0"));
        q.param(QStringLiteral("ID")).setInteger(contas[i].idContaPagar);
        q.open();
        if (!q.eof()) {
            ++i;
            continue;
        }
        if (avisa)
            shared::MostraMensagem(
                QStringLiteral("A Conta ") + contas[i].documento +
                    QStringLiteral("\nnão foi encontrada ou já foi paga, e será desconsiderada."),
                MessageKind::Information);
        contas.erase(contas.begin() + std::ptrdiff_t(i));
        removeu = true;
    }
    if (atual >= int(contas.size()))
        atual = int(contas.size()) - 1;
    return removeu;
}

namespace {

struct TLinhaVista
{
    TContaAPagar conta;
    QString tipo;
    Currency pago;
    QString contaBancaria;
};

const QString kSelecaoVista = QStringLiteral("select V.ID_CTAPAG, V.DOCUMENTO, V.HISTORICO, V.ID_FORNEC, "
                                             "V.NOME, V.DT_VENCTO, V.VLR_CTAPAG, V.VLR_PAGTO, "
                                             "V.TIP_CTAPAG, V.CONTABANCARIA from V_CONTAS_PAGAR V ");

std::vector<TLinhaVista> leVista(Query &q, const QDate &hoje)
{
    std::vector<TLinhaVista> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaVista l;
        l.conta.idContaPagar = int(q.field(0).asInteger());
        l.conta.documento = q.field(1).asString().trimmed();
        l.conta.historico = q.field(2).asString().trimmed();
        l.conta.idFornecedor = int(q.field(3).asInteger());
        l.conta.fornecedor = q.field(4).asString().trimmed();
        l.conta.vencimento = q.field(5).asDate();
        l.conta.valor = q.field(6).asCurrency();
        l.conta.dataBaixa = hoje;
        l.pago = q.field(7).asCurrency();
        l.tipo = q.field(8).asString().trimmed();
        l.contaBancaria = q.field(9).isNull() ? QString() : q.field(9).asString().trimmed();
        linhas.push_back(l);
    }
    return linhas;
}

TResultadoBusca resultado(TBuscaPagamento tipo, const TLinhaVista &l)
{
    TResultadoBusca r;
    r.tipo = tipo;
    r.conta = l.conta;
    r.contaBancaria = l.contaBancaria;
    if (tipo == TBuscaPagamento::Fixa)
        r.idFixa = l.conta.idContaPagar;
    return r;
}

TResultadoBusca escolhe(const std::vector<TLinhaVista> &linhas, const QString &documento,
                        const EscolheCandidato &escolheCandidato)
{
    if (linhas.empty())
        return TResultadoBusca{TBuscaPagamento::NaoCadastrada, {}, 0, {}};
    const TLinhaVista &primeira = linhas.front();
    if (primeira.tipo == QLatin1String("F"))
        return resultado(TBuscaPagamento::Fixa, primeira);
    if (primeira.tipo == QLatin1String("A"))
        return resultado(TBuscaPagamento::Agendada, primeira);
    std::vector<TLinhaVista> candidatos;
    for (const auto &l : linhas)
        if (l.pago.isZero())
            candidatos.push_back(l);
    if (candidatos.empty())
        return resultado(TBuscaPagamento::JaPaga, primeira);
    TLinhaVista escolhida = candidatos.front();
    if (candidatos.size() > 1) {
        std::vector<TCandidatoPagamento> oferta;
        for (const auto &c : candidatos)
            oferta.push_back({c.conta.idContaPagar, c.conta.documento, c.conta.historico, c.conta.vencimento,
                              c.conta.fornecedor, c.conta.valor, c.tipo});
        const int id = escolheCandidato ? escolheCandidato(oferta) : -1;
        if (id < 0)
            return TResultadoBusca{TBuscaPagamento::Desistiu, {}, 0, {}};
        bool achou = false;
        for (const auto &c : candidatos)
            if (c.conta.idContaPagar == id) {
                escolhida = c;
                achou = true;
                break;
            }
        if (!achou)
            return TResultadoBusca{TBuscaPagamento::Desistiu, {}, 0, {}};
        if (escolhida.tipo == QLatin1String("F")) {
            TResultadoBusca r = resultado(TBuscaPagamento::Fixa, escolhida);
            r.escolhida = true;
            return r;
        }
    }
    if (escolhida.conta.documento != documento)
        return resultado(TBuscaPagamento::OutroDocumento, escolhida);
    return resultado(escolhida.pago.isZero() ? TBuscaPagamento::Encontrada : TBuscaPagamento::JaPaga,
                     escolhida);
}

} // namespace

TResultadoBusca BuscaDocumentoPagamento(Connection &conexao, const QString &documento, const QDate &hoje,
                                        const EscolheCandidato &escolheCandidato)
{
    Query q(conexao, kSelecaoVista + QStringLiteral("where V.DOCUMENTO = :DOC order by V.ID_CTAPAG desc"));
    q.param(QStringLiteral("DOC")).setString(documento);
    return escolhe(leVista(q, hoje), documento, escolheCandidato);
}

TResultadoBusca BuscaContaPagamento(Connection &conexao, int idContaPagar, const QDate &hoje)
{
    Query q(conexao, kSelecaoVista + QStringLiteral("where V.ID_CTAPAG = :ID and V.TIP_CTAPAG <> 'F'"));
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    const auto linhas = leVista(q, hoje);
    return escolhe(linhas, linhas.empty() ? QString() : linhas.front().conta.documento, {});
}

std::vector<TContaAPagar> ContasMarcadas(Connection &conexao, int idFuncionario, int modulo,
                                         const QDate &hoje)
{
    Query q(conexao,
            QStringLiteral("select P.ID_CTAPAG, P.DOCUMENTO, P.HISTORICO, P.ID_FORNEC, F.NOME, P.DT_VENCTO, "
                           "P.VLR_CTAPAG from TB_TEMP_MARCADO M join TB_CONTA_PAGAR P on P.ID_CTAPAG = "
                           "M.ID_REGISTRO left join TB_FORNECEDOR F on F.ID_FORNEC = P.ID_FORNEC where "
                           "M.ID_MODULO = :MODULO and M.ID_FUNCIONARIO = :FUNC order by P.ID_CTAPAG"));
    q.param(QStringLiteral("MODULO")).setInteger(modulo);
    q.param(QStringLiteral("FUNC")).setInteger(idFuncionario);
    std::vector<TContaAPagar> contas;
    for (q.open(); !q.eof(); q.next()) {
        TContaAPagar c;
        c.idContaPagar = int(q.field(0).asInteger());
        c.documento = q.field(1).asString().trimmed();
        c.historico = q.field(2).asString().trimmed();
        c.idFornecedor = int(q.field(3).asInteger());
        c.fornecedor = q.field(4).asString().trimmed();
        c.vencimento = q.field(5).asDate();
        c.valor = q.field(6).asCurrency();
        c.pago = c.valor;
        c.dataBaixa = hoje;
        bool listado = false;
        for (const auto &outra : contas)
            listado = listado || outra.documento == c.documento;
        if (!listado)
            contas.push_back(c);
    }
    return contas;
}

std::vector<TContaOferecida> ContasBancariasPagamento(Connection &conexao)
{
    std::vector<TContaOferecida> contas;
    for (const auto &c : shared::estorno::ContasBancariasComPlano(conexao))
        contas.push_back({c.id, c.descricao, QString(), c.idContaPlano});
    return contas;
}

std::vector<TContaOferecida> ContasDiferencaPagamento(Connection &conexao, bool maior)
{
    Query q(conexao,
            QStringLiteral("select ID_CTAPLA, DESCRICAO, COD_CONTA from TB_PLANO_CONTAS where STATUS = 'A' "
                           "and COD_CONTA starting with :INICIO and char_length(trim(COD_CONTA)) >= 13 "
                           "order by COD_CONTA"));
    q.param(QStringLiteral("INICIO")).setString(maior ? QStringLiteral("3") : QStringLiteral("4"));
    std::vector<TContaOferecida> contas;
    for (q.open(); !q.eof(); q.next())
        contas.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed(),
                          q.field(2).asString().trimmed(), 0});
    return contas;
}

Currency CreditoFornecedor(Connection &conexao, int idFornecedor)
{
    Query q(conexao, QStringLiteral("select SALDO from V_CRED_FORNEC where ID_FORNECEDOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

namespace {

void defineCampos(platform::dataset::ClientDataSet &d)
{
    using namespace platform;
    d.objectName = QStringLiteral("cdsPagarContas");
    d.addField(QStringLiteral("ID_CTAPAG"), ftInteger);
    d.addField(QStringLiteral("DOCUMENTO"), ftString, 25);
    d.addField(QStringLiteral("ID_FORNEC"), ftInteger);
    d.addField(QStringLiteral("FORNECEDOR"), ftString, 60);
    d.addField(QStringLiteral("HISTORICO"), ftString, 100);
    d.addField(QStringLiteral("DT_VENCTO"), ftDate);
    d.addField(QStringLiteral("VLR_CTAPAG"), ftCurrency);
    d.addField(QStringLiteral("DT_BAIXA"), ftDate);
    for (const char *c : {"VLR_JURO", "VLR_ACRESC", "VLR_DESC", "VLR_PAGO"})
        d.addField(QLatin1String(c), ftCurrency);
    d.createDataSet();
}

} // namespace

QString ArquivoPagamentoAdiado(const QString &pasta, int idFuncionario)
{
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + QStringLiteral("TVL_U%1.PAG").arg(idFuncionario, 4, 10, QLatin1Char('0'));
}

void SalvaPagamentoAdiado(const std::vector<TContaAPagar> &contas, const QString &arquivo)
{
    platform::dataset::ClientDataSet d;
    defineCampos(d);
    for (const auto &c : contas) {
        d.append();
        d.fieldByName(QStringLiteral("ID_CTAPAG")).setAsInteger(c.idContaPagar);
        d.fieldByName(QStringLiteral("DOCUMENTO")).setAsString(c.documento);
        d.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(c.idFornecedor);
        d.fieldByName(QStringLiteral("FORNECEDOR")).setAsString(c.fornecedor);
        d.fieldByName(QStringLiteral("HISTORICO")).setAsString(c.historico);
        if (c.vencimento.isValid())
            d.fieldByName(QStringLiteral("DT_VENCTO")).setValue(c.vencimento);
        d.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(c.valor);
        if (c.dataBaixa.isValid())
            d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(c.dataBaixa);
        d.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(c.juros);
        d.fieldByName(QStringLiteral("VLR_ACRESC")).setAsCurrency(c.acrescimo);
        d.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(c.desconto);
        d.fieldByName(QStringLiteral("VLR_PAGO")).setAsCurrency(c.pago);
        d.post();
    }
    platform::dataset::SalvaDataSetArquivo(d, arquivo);
}

bool CarregaPagamentoAdiado(std::vector<TContaAPagar> &contas, const QString &arquivo)
{
    if (!QFile::exists(arquivo))
        return false;
    platform::dataset::ClientDataSet d;
    defineCampos(d);
    try {
        platform::dataset::CarregaDataSetArquivo(d, arquivo);
    } catch (const std::exception &) {
        QFile::remove(arquivo + QStringLiteral(".bad"));
        QFile::rename(arquivo, arquivo + QStringLiteral(".bad"));
        return false;
    }
    QFile::remove(arquivo);
    for (d.first(); !d.eof(); d.next()) {
        TContaAPagar c;
        c.idContaPagar = int(d.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger());
        c.documento = d.fieldByName(QStringLiteral("DOCUMENTO")).asString().trimmed();
        c.idFornecedor = int(d.fieldByName(QStringLiteral("ID_FORNEC")).asInteger());
        c.fornecedor = d.fieldByName(QStringLiteral("FORNECEDOR")).asString();
        c.historico = d.fieldByName(QStringLiteral("HISTORICO")).asString();
        c.vencimento = d.fieldByName(QStringLiteral("DT_VENCTO")).asDate();
        c.valor = d.fieldByName(QStringLiteral("VLR_CTAPAG")).asCurrency();
        c.dataBaixa = d.fieldByName(QStringLiteral("DT_BAIXA")).asDate();
        c.juros = d.fieldByName(QStringLiteral("VLR_JURO")).asCurrency();
        c.acrescimo = d.fieldByName(QStringLiteral("VLR_ACRESC")).asCurrency();
        c.desconto = d.fieldByName(QStringLiteral("VLR_DESC")).asCurrency();
        c.pago = d.fieldByName(QStringLiteral("VLR_PAGO")).asCurrency();
        bool listado = false;
        for (const auto &outra : contas)
            listado = listado || outra.documento == c.documento;
        if (!c.documento.isEmpty() && !c.pago.isZero() && !listado)
            contas.push_back(c);
    }
    return true;
}

QDate ProximoVencimentoFixa(const QDate &vencimento, int periodicidade)
{
    switch (periodicidade) {
    case 7:
    case 15:
        return vencimento.addDays(periodicidade);
    case 30:
        return vencimento.addMonths(1);
    case 90:
        return vencimento.addMonths(3);
    case 180:
        return vencimento.addMonths(6);
    case 365:
        return vencimento.addYears(1);
    default:
        return vencimento;
    }
}

namespace {

// A refused conversion: its message is shown once the fixed bill's locked row is free again.
struct TFalhaConversao
{
    QString texto;
    MessageKind tipo = MessageKind::Information;
};

void falhaConversao(const QString &texto, MessageKind tipo)
{
    throw TFalhaConversao{texto, tipo};
}

int converte(Connection &conexao, Transaction &t, int idFixa, const QDate &vencimento)
{
    Query q(conexao,
            QStringLiteral(
                "select X.DOCUMENTO, X.HISTORICO, X.ID_FORNEC, X.ID_PORTADOR, X.VLR_CTAPAG, X.DT_VENCTO, "
                "X.PERIODICIDADE, X.ID_CTAPLA, X.DT_EMISSAO from TB_CONTA_PAGAR_FIXA X where "
                "X.ID_CONTA_PAGAR_FIXA = :ID and X.STATUS = 'A' with lock"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idFixa);
    q.open();
    if (q.eof())
        falhaConversao(QStringLiteral("Esta conta não está cadastrada."), MessageKind::Warning);
    const QString documento = q.field(0).asString().trimmed();
    const QString historico = q.field(1).asString().trimmed();
    const int fornecedor = int(q.field(2).asInteger());
    const int portador = int(q.field(3).asInteger());
    const Currency valor = q.field(4).asCurrency();
    const QDate dueAgora = q.field(5).asDate();
    const int periodicidade = int(q.field(6).asInteger());
    const int contaOrigem = int(q.field(7).asInteger());
    const QDate emissao =
        q.field(8).isNull() ? shared::financeiro::DataServidor(conexao) : q.field(8).asDate();
    Query fornecedorQ(conexao, QStringLiteral("select NOME from TB_FORNECEDOR where ID_FORNEC = :ID"), &t);
    fornecedorQ.param(QStringLiteral("ID")).setInteger(fornecedor);
    fornecedorQ.open();
    const QString nome = fornecedorQ.eof() ? QString() : fornecedorQ.field(0).asString().trimmed();
    if (vencimento > dueAgora)
        falhaConversao(
            QStringLiteral("Existe uma conta fixa com data de vencimento anterior.\rNão é possível "
                           "converter a conta selecionada."),
            MessageKind::Warning);
    if (vencimento < dueAgora)
        falhaConversao(QStringLiteral("Esta conta fixa já foi convertida por outro usuário."),
                       MessageKind::Warning);

    const int id =
        shared::GravaContaPagar(t, fornecedor, portador, contaOrigem, documento.left(25), historico,
                                QStringLiteral("D"), emissao, vencimento, valor, 0, QString(), 0);
    if (id <= 0)
        falhaConversao(QStringLiteral("Erro na gravação da tabela de contas a pagar.\r") +
                           shared::UltimoErroFinanceiro(),
                       MessageKind::Information);
    Query avanca(
        conexao,
        QStringLiteral("update TB_CONTA_PAGAR_FIXA set DT_VENCTO = :VENCTO where ID_CONTA_PAGAR_FIXA = :ID"),
        &t);
    avanca.param(QStringLiteral("VENCTO")).setDate(ProximoVencimentoFixa(vencimento, periodicidade));
    avanca.param(QStringLiteral("ID")).setInteger(idFixa);
    avanca.execute();

    const QString hora = shared::financeiro::HoraServidor(conexao);
    const auto lanca = [&](int conta, const QString &tipo, const QString &texto) {
        const int mov =
            shared::InsereMovimentoDiario(conexao, conta, hora, platform::TDateTime(),
                                          texto.left(60).trimmed(), tipo, valor, -1, QString(), &t);
        if (mov == 0)
            falhaConversao(QStringLiteral("O sistema não gravou o lançamento no movimento diário."),
                           MessageKind::Information);
        Query liga(conexao,
                   QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:ID, :MOV)"),
                   &t);
        liga.param(QStringLiteral("ID")).setInteger(id);
        liga.param(QStringLiteral("MOV")).setInteger(mov);
        liga.execute();
    };
    lanca(contaOrigem, QStringLiteral("D"), historico + QStringLiteral(" doc.") + documento);
    lanca(shared::financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_PAGAR")),
          QStringLiteral("C"), QStringLiteral("doc.") + documento + QLatin1Char('-') + nome);
    return id;
}

} // namespace

int ConverteContaFixa(Connection &conexao, int idFixa, const QDate &vencimento)
{
    // A second station converting the same occurrence waits for the first one's lock and, when that one
    // committed, meets the conflict: it tries again and then finds the due date moved.
    constexpr int kTentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        std::optional<Transaction> t;
        try {
            t.emplace(conexao);
            const int id = converte(conexao, *t, idFixa, vencimento);
            t->commit();
            return id;
        } catch (const TFalhaConversao &f) {
            if (t && t->isActive())
                t->rollback();
            if (!f.texto.isEmpty())
                shared::MostraMensagem(f.texto, f.tipo);
            return 0;
        } catch (const DbError &e) {
            if (t && t->isActive())
                t->rollback();
            if (e.isDeadlock() && tentativa < kTentativas)
                continue;
            shared::MostraMensagem(e.message(), MessageKind::Error);
            return 0;
        }
    }
}

} // namespace tavil::backoffice::pagar
