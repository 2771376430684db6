#include "backoffice/registrations/suppliers/supplier_copies.h"

#include "backoffice/registrations/customers/customer_writer.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/text/rtf_text.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kConfirmacao = QStringLiteral("Confirmação");
const QString kGravado = QStringLiteral("Dados gravados com sucesso.");
const QString kFalha = QStringLiteral("Não foi possível gravar os dados.");

int novoCodigo(Connection &conexao, const TGeraCodigo &gera, const QString &gerador)
{
    const int id = gera ? gera(conexao, gerador) : shared::GeraCodigoCompartilhado(conexao, gerador);
    if (id < 1)
        throw platform::db::DbError(QStringLiteral("Não foi possível gerar o código."));
    return id;
}

// An insert of `colunas` into `tabela` (both from this file), each bound as ":" + its name.
QString insercao(const QString &tabela, const QStringList &colunas)
{
    QStringList parametros;
    for (const QString &c : colunas)
        parametros << QLatin1Char(':') + c;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
}

void bindTexto(Query &q, const QString &nome, const QString &valor)
{
    AtribuiValorCadastro(q, nome, valor);
}

void bindInteiro(Query &q, const QString &nome, int valor)
{
    if (valor == 0)
        q.param(nome).setNull();
    else
        q.param(nome).setInteger(valor);
}

void bindMoeda(Query &q, const QString &nome, const QVariant &valor)
{
    const auto m = ValorComoMoeda(valor);
    if (m)
        q.param(nome).setCurrency(*m);
    else
        q.param(nome).setNull();
}

// Writes one further address with a new key; false when it failed (the caller goes on with the others).
bool insereEndereco(Connection &conexao, Transaction &t, const TGeraCodigo &gera, const QString &tabela,
                    const QString &chave, const QString &dono, const QString &gerador, int idDono,
                    int idTipoEnd, const QStringList &textos, int idCidade)
{
    try {
        const QStringList colunas = {chave,
                                     dono,
                                     QStringLiteral("ID_TIPOEND"),
                                     QStringLiteral("END_CEP"),
                                     QStringLiteral("END_TIPO"),
                                     QStringLiteral("END_NUMERO"),
                                     QStringLiteral("END_LOGRAD"),
                                     QStringLiteral("END_BAIRRO"),
                                     QStringLiteral("END_COMPLE"),
                                     QStringLiteral("ID_CIDADE")};
        Query q(conexao, insercao(tabela, colunas), &t);
        q.param(chave).setInteger(novoCodigo(conexao, gera, gerador));
        q.param(dono).setInteger(idDono);
        q.param(QStringLiteral("ID_TIPOEND")).setInteger(idTipoEnd);
        for (int i = 0; i < textos.size(); ++i)
            bindTexto(q, colunas[3 + i], textos[i]);
        bindInteiro(q, QStringLiteral("ID_CIDADE"), idCidade);
        q.execute();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

QStringList textosEndereco(const QString &cep, const QString &tipo, const QString &numero,
                           const QString &logradouro, const QString &bairro, const QString &complemento)
{
    return {cep, tipo, numero, logradouro, bairro, complemento};
}

// A document already registered on the other side: the user decides whether the copy goes on.
bool seguePeloDocumento(Connection &conexao, TInteracaoCliente &interacao, const QString &sql,
                        const QString &documento, const QString &quem)
{
    if (documento.isEmpty())
        return true;
    Query q(conexao, sql);
    q.param(QStringLiteral("DOC")).setString(documento);
    q.open();
    return q.eof() || interacao.pergunta(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o ") + quem +
                                             QLatin1Char(' ') + q.field(0).asString() +
                                             QStringLiteral("\rDeseja continuar a cópia ?"),
                                         kConfirmacao, false);
}

} // namespace

TResultadoCopia CopiaFornecedorEmCliente(Connection &conexao, const TCadastroFornecedor &f,
                                         TInteracaoCliente &interacao, const TGeraCodigo &gera)
{
    if (f.inteiro(QStringLiteral("ID_CIDADE")) == 0)
        return {0, QStringLiteral("Campo Município deve ser selecionado."), MessageKind::Warning};
    if (!interacao.pergunta(QStringLiteral("Cadastrar o fornecedor: ") + f.texto(QStringLiteral("NOME")) +
                                QStringLiteral("\ncomo um cliente ?\r"),
                            kConfirmacao, false))
        return {};
    const QString documento = f.texto(QStringLiteral("CNPJ")).trimmed();
    if (!seguePeloDocumento(conexao, interacao,
                            QStringLiteral("select VCL.NOME from V_CLIENTES VCL where VCL.CPF_CNPJ = :DOC"),
                            documento, QStringLiteral("cliente")))
        return {};
    int id = 0;
    try {
        Transaction t(conexao);
        id = novoCodigo(conexao, gera, QStringLiteral("GEN_TB_CLIENTE_ID"));
        {
            const QStringList textos = {
                QStringLiteral("NOME"),       QStringLiteral("CONTATO"),    QStringLiteral("END_TIPO"),
                QStringLiteral("END_LOGRAD"), QStringLiteral("END_NUMERO"), QStringLiteral("END_BAIRRO"),
                QStringLiteral("END_COMPLE"), QStringLiteral("DDD_COMER"),  QStringLiteral("DDD_CELUL"),
                QStringLiteral("DDD_FAX"),    QStringLiteral("END_CEP"),    QStringLiteral("FONE_COMER"),
                QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_NFE")};
            QStringList colunas = {QStringLiteral("ID_CLIENTE"), QStringLiteral("ID_PAIS"),
                                   QStringLiteral("ID_CIDADE"),  QStringLiteral("ID_RAMO"),
                                   QStringLiteral("LIMITE"),     QStringLiteral("OBSERVACAO"),
                                   QStringLiteral("FONE_CELUL")};
            colunas << textos;
            Query q(conexao, insercao(QStringLiteral("TB_CLIENTE"), colunas), &t);
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            for (const QString &c : textos)
                bindTexto(q, c, f.texto(c));
            for (const char *c : {"ID_PAIS", "ID_CIDADE", "ID_RAMO"})
                bindInteiro(q, QLatin1String(c), f.inteiro(QLatin1String(c)));
            bindMoeda(q, QStringLiteral("LIMITE"), f.valor(QStringLiteral("LIMITE")));
            const QString observacao = shared::LeTextoCampoRTF(f.texto(QStringLiteral("OBSERVACAO")), false);
            if (observacao.isEmpty())
                q.param(QStringLiteral("OBSERVACAO")).setNull();
            else
                q.param(QStringLiteral("OBSERVACAO")).setTextBlob(observacao);
            const QVariant celular = f.valor(QStringLiteral("FONE_CELUL"));
            bindTexto(q, QStringLiteral("FONE_CELUL"),
                      celular.isNull() || !celular.isValid() ? f.texto(QStringLiteral("FONE_0800"))
                                                             : celular.toString());
            q.execute();
        }
        const QString ie = f.texto(QStringLiteral("INSC_ESTAD"));
        if (shared::ApenasNumeros(documento).size() == 14) {
            Query q(conexao,
                    insercao(QStringLiteral("TB_CLI_PJ"),
                             {QStringLiteral("ID_CLIENTE"), QStringLiteral("CNPJ"),
                              QStringLiteral("NOME_FANTA"), QStringLiteral("INSC_ESTAD"),
                              QStringLiteral("INSC_MUNIC"), QStringLiteral("IND_IE_DEST")}),
                    &t);
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            bindTexto(q, QStringLiteral("CNPJ"), f.texto(QStringLiteral("CNPJ")));
            bindTexto(q, QStringLiteral("NOME_FANTA"), f.texto(QStringLiteral("NOME_FANTA")));
            bindTexto(q, QStringLiteral("INSC_ESTAD"), ie);
            bindTexto(q, QStringLiteral("INSC_MUNIC"), f.texto(QStringLiteral("INSC_MUNIC")));
            bindTexto(q, QStringLiteral("IND_IE_DEST"),
                      ie.toUpper() == QLatin1String("ISENTO") ? QStringLiteral("2")
                      : ie.isEmpty()                          ? QStringLiteral("9")
                                                              : QStringLiteral("1"));
            q.execute();
        } else {
            Query pf(
                conexao,
                insercao(QStringLiteral("TB_CLI_PF"),
                         {QStringLiteral("ID_CLIENTE"), QStringLiteral("CPF"), QStringLiteral("IDENTIDADE")}),
                &t);
            pf.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            bindTexto(pf, QStringLiteral("CPF"), f.texto(QStringLiteral("CNPJ")));
            bindTexto(pf, QStringLiteral("IDENTIDADE"), ie);
            pf.execute();
            Query ad(conexao,
                     insercao(QStringLiteral("TB_CLI_PF_ADICIONAIS"),
                              {QStringLiteral("ID_CLIENTE"), QStringLiteral("CASA_PROPR"),
                               QStringLiteral("CASA_FINAN")}),
                     &t);
            ad.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            ad.param(QStringLiteral("CASA_PROPR")).setString(QStringLiteral("N"));
            ad.param(QStringLiteral("CASA_FINAN")).setString(QStringLiteral("N"));
            ad.execute();
            Query extra(conexao,
                        insercao(QStringLiteral("TB_CLI_ADICIONAL"),
                                 {QStringLiteral("ID_CLIENTE"), QStringLiteral("ADICIONAL1"),
                                  QStringLiteral("ADICIONAL2"), QStringLiteral("ID_ESTRANG")}),
                        &t);
            extra.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            for (const char *c : {"ADICIONAL1", "ADICIONAL2", "ID_ESTRANG"})
                bindTexto(extra, QLatin1String(c), f.adicional.value(QLatin1String(c)).toString());
            extra.execute();
        }
        bool todos = true;
        for (const TEnderecoFornecedor &e : f.enderecos) {
            if (e.idTipoEnd <= 0)
                continue;
            todos =
                insereEndereco(conexao, t, gera, QStringLiteral("TB_CLI_END_CMPL"),
                               QStringLiteral("ID_CLI_END_CMPL"), QStringLiteral("ID_CLIENTE"),
                               QStringLiteral("GEN_TB_CLI_END_CMPL"), id, e.idTipoEnd,
                               textosEndereco(e.cep, e.tipo, e.numero, e.logradouro, e.bairro, e.complemento),
                               e.idCidade) &&
                todos;
        }
        if (!todos)
            return {0, kFalha, MessageKind::Information};
        t.commit();
    } catch (const platform::db::DbError &) {
        return {0, kFalha, MessageKind::Information};
    }
    return {id, kGravado, MessageKind::Information};
}

TResultadoCopia CopiaClienteEmFornecedor(Connection &conexao, const TCadastroCliente &c,
                                         TInteracaoCliente &interacao, const TGeraCodigo &gera)
{
    if (!interacao.pergunta(QStringLiteral("Cadastrar o cliente ") + c.texto(QStringLiteral("NOME")) +
                                QStringLiteral("\ncomo um fornecedor ?\r"),
                            kConfirmacao, false))
        return {};
    if (!seguePeloDocumento(conexao, interacao,
                            QStringLiteral("select VFO.NOME from V_FORNECEDORES VFO where VFO.CNPJ = :DOC"),
                            c.documento.trimmed(), QStringLiteral("fornecedor")))
        return {};
    int id = 0;
    try {
        Transaction t(conexao);
        id = novoCodigo(conexao, gera, QStringLiteral("GEN_TB_FORNEC_ID"));
        {
            const QStringList textos = {
                QStringLiteral("NOME"),       QStringLiteral("NOME_FANTA"), QStringLiteral("CONTATO"),
                QStringLiteral("INSC_MUNIC"), QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),
                QStringLiteral("END_LOGRAD"), QStringLiteral("END_BAIRRO"), QStringLiteral("END_NUMERO"),
                QStringLiteral("END_COMPLE"), QStringLiteral("DDD_COMER"),  QStringLiteral("FONE_COMER"),
                QStringLiteral("DDD_CELUL"),  QStringLiteral("FONE_CELUL"), QStringLiteral("DDD_FAX"),
                QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_NFE"),
                QStringLiteral("STATUS")};
            QStringList colunas = {QStringLiteral("ID_FORNEC"),  QStringLiteral("CNPJ"),
                                   QStringLiteral("INSC_ESTAD"), QStringLiteral("ID_CIDADE"),
                                   QStringLiteral("LIMITE"),     QStringLiteral("ID_RAMO"),
                                   QStringLiteral("ID_PAIS"),    QStringLiteral("OBSERVACAO")};
            colunas << textos;
            Query q(conexao, insercao(QStringLiteral("TB_FORNECEDOR"), colunas), &t);
            q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
            for (const QString &col : textos)
                bindTexto(q, col, c.texto(col));
            bindTexto(q, QStringLiteral("CNPJ"), c.documento);
            bindTexto(q, QStringLiteral("INSC_ESTAD"),
                      shared::ApenasNumeros(c.documento).size() == 14
                          ? c.texto(QStringLiteral("INSC_ESTAD"))
                          : c.texto(QStringLiteral("IDENTIDADE")));
            for (const char *col : {"ID_CIDADE", "ID_RAMO", "ID_PAIS"})
                bindInteiro(q, QLatin1String(col), c.inteiro(QLatin1String(col)));
            bindMoeda(q, QStringLiteral("LIMITE"), c.valor(QStringLiteral("LIMITE")));
            const QString observacao = c.texto(QStringLiteral("OBSERVACAO"));
            if (observacao.isEmpty())
                q.param(QStringLiteral("OBSERVACAO")).setNull();
            else
                q.param(QStringLiteral("OBSERVACAO")).setTextBlob(observacao);
            q.execute();
        }
        {
            Query q(conexao,
                    insercao(QStringLiteral("TB_FOR_ADICIONAL"),
                             {QStringLiteral("ID_FORNEC"), QStringLiteral("ADICIONAL1"),
                              QStringLiteral("ADICIONAL2"), QStringLiteral("ID_ESTRANG")}),
                    &t);
            q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
            for (const char *col : {"ADICIONAL1", "ADICIONAL2", "ID_ESTRANG"})
                bindTexto(q, QLatin1String(col), c.adicional.value(QLatin1String(col)).toString());
            q.execute();
        }
        std::vector<TEnderecoCliente> enderecos = c.entregas;
        if (!shared::ApenasNumeros(c.cobranca.cep).isEmpty())
            enderecos.push_back(c.cobranca);
        bool todos = true;
        for (const TEnderecoCliente &e : enderecos) {
            if (e.idTipoEnd <= 0)
                continue;
            todos =
                insereEndereco(conexao, t, gera, QStringLiteral("TB_FOR_END_CMPL"),
                               QStringLiteral("ID_FOR_END_CMPL"), QStringLiteral("ID_FORNECEDOR"),
                               QStringLiteral("GEN_TB_FOR_END_CMPL"), id, e.idTipoEnd,
                               textosEndereco(e.cep, e.tipo, e.numero, e.logradouro, e.bairro, e.complemento),
                               e.idCidade) &&
                todos;
        }
        if (!todos)
            return {0, kFalha, MessageKind::Information};
        t.commit();
    } catch (const platform::db::DbError &) {
        return {0, kFalha, MessageKind::Information};
    }
    return {id, kGravado, MessageKind::Information};
}

} // namespace tavil::backoffice
