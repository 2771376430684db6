#include "shared/routines/registrations/registration_copies.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field_value.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/rtf_text.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kConfirmacao = QStringLiteral("Confirmação");
const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar os dados.");

bool confirma(const QString &texto)
{
    return CaixaMensagem(texto, kConfirmacao, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// An insert into `tabela` of `colunas` (names from this file only), each bound as ":" + its name.
class Insercao
{
public:
    Insercao(Connection &conexao, Transaction &transacao, const QString &tabela, const QStringList &colunas)
        : m_query(conexao, &transacao)
    {
        QStringList parametros;
        for (const QString &coluna : colunas)
            parametros << QLatin1Char(':') + coluna;
        m_query.setSql(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
    }
    platform::db::Param &operator[](const QString &coluna) { return m_query.param(coluna); }
    // The columns of the same names in the source row.
    void copia(const Query &origem, const QStringList &colunas)
    {
        for (const QString &coluna : colunas)
            platform::db::bindFieldValue(m_query.param(coluna), origem.field(coluna));
    }
    void executa() { m_query.execute(); }

private:
    Query m_query;
};

bool temCatorzeDigitos(const QString &documento)
{
    return ApenasNumeros(documento).size() == 14;
}

// The name in `sql` (one bound :ID and :DOC) of a registration that already has the document; empty
// when none has it or the document is blank.
QString cadastroComDocumento(const QString &sql, const QString &documento)
{
    if (documento.trimmed().isEmpty())
        return QString();
    return ConsultaTexto(sql,
                         [&documento](Query &q) { q.param(QStringLiteral("DOC")).setString(documento); });
}

// Runs `grava` in a transaction of the main connection: committed when it returns, rolled back with the
// message when a write fails (answer 0), rolled back with the message and raised again for any other
// error.
template <typename Grava> int gravaNaTransacao(Grava grava)
{
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    Transaction transacao(conexao);
    try {
        const int id = grava(conexao, transacao);
        if (id < 1) {
            transacao.rollback();
            MostraMensagem(kFalhaGravacao, MessageKind::Information);
            return 0;
        }
        transacao.commit();
        return id;
    } catch (const platform::db::DbError &) {
        transacao.rollback();
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        return 0;
    } catch (...) {
        transacao.rollback();
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        throw;
    }
}

} // namespace

int CopiaFornecedorParaCliente(int idFornecedor)
{
    if (idFornecedor == 0)
        return 0;

    auto fornecedor = NovaQuery();
    if (!AbreConsulta(*fornecedor,
                      QStringLiteral("select VFO.* from V_FORNECEDORES VFO where VFO.STATUS = 'A' and "
                                     "VFO.ID_FORNEC = :ID order by VFO.NOME"),
                      false,
                      [idFornecedor](Query &q) { q.param(QStringLiteral("ID")).setInteger(idFornecedor); }))
        return 0;
    const bool encontrado = !fornecedor->eof();
    const QString cnpj = encontrado ? fornecedor->field("CNPJ").asString() : QString();

    const QString cliente = cadastroComDocumento(
        QStringLiteral("select first 1 NOME from V_CLIENTES where CPF_CNPJ = cast(:DOC as varchar(1000))"),
        cnpj);
    if (!cliente.isEmpty() && !confirma(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o cliente ") +
                                        cliente + QStringLiteral("\rDeseja continuar a cópia ?")))
        return 0;
    if (!encontrado) {
        MostraMensagem(QStringLiteral("%1 não encontrado").arg(QStringLiteral("Fornecedor")),
                       MessageKind::Information);
        return 0;
    }
    if (!confirma(QStringLiteral("Cadastrar o fornecedor: ") + fornecedor->field("NOME").asString() +
                  QStringLiteral("\ncomo um cliente ?\r")))
        return 0;

    const Query &f = *fornecedor;
    const int id = gravaNaTransacao([&](Connection &conexao, Transaction &transacao) {
        const int idCliente = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CLIENTE_ID"));

        const QStringList iguais = {
            QStringLiteral("NOME"),       QStringLiteral("ID_PAIS"),    QStringLiteral("CONTATO"),
            QStringLiteral("END_TIPO"),   QStringLiteral("END_LOGRAD"), QStringLiteral("END_NUMERO"),
            QStringLiteral("END_BAIRRO"), QStringLiteral("END_COMPLE"), QStringLiteral("ID_CIDADE"),
            QStringLiteral("DDD_COMER"),  QStringLiteral("DDD_CELUL"),  QStringLiteral("DDD_FAX"),
            QStringLiteral("LIMITE"),     QStringLiteral("END_CEP"),    QStringLiteral("FONE_COMER"),
            QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_NFE")};
        Insercao cli(conexao, transacao, QStringLiteral("TB_CLIENTE"),
                     QStringList{QStringLiteral("ID_CLIENTE"), QStringLiteral("OBSERVACAO"),
                                 QStringLiteral("FONE_CELUL")} +
                         iguais);
        cli[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
        cli.copia(f, iguais);
        cli[QStringLiteral("OBSERVACAO")].setTextBlob(
            LeTextoCampoRTF(f.field("OBSERVACAO").asString(), false));
        platform::db::bindFieldValue(cli[QStringLiteral("FONE_CELUL")],
                                     f.field(f.field("FONE_CELUL").isNull() ? "FONE_0800" : "FONE_CELUL"));
        cli.executa();

        if (temCatorzeDigitos(cnpj)) {
            const QString ie = f.field("INSC_ESTAD").asString();
            const QString indicador = ie.toUpper().contains(QLatin1String("ISEN")) ? QStringLiteral("2")
                                      : !ie.isEmpty()                              ? QStringLiteral("1")
                                                                                   : QStringLiteral("9");
            const QStringList colunas = {QStringLiteral("CNPJ"), QStringLiteral("NOME_FANTA"),
                                         QStringLiteral("INSC_ESTAD"), QStringLiteral("INSC_MUNIC")};
            Insercao pj(conexao, transacao, QStringLiteral("TB_CLI_PJ"),
                        QStringList{QStringLiteral("ID_CLIENTE"), QStringLiteral("IND_IE_DEST")} + colunas);
            pj[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
            pj.copia(f, colunas);
            pj[QStringLiteral("IND_IE_DEST")].setString(indicador);
            pj.executa();
        } else {
            Insercao pf(conexao, transacao, QStringLiteral("TB_CLI_PF"),
                        {QStringLiteral("ID_CLIENTE"), QStringLiteral("CPF"), QStringLiteral("IDENTIDADE")});
            pf[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
            platform::db::bindFieldValue(pf[QStringLiteral("CPF")], f.field("CNPJ"));
            platform::db::bindFieldValue(pf[QStringLiteral("IDENTIDADE")], f.field("INSC_ESTAD"));
            pf.executa();

            Insercao casa(
                conexao, transacao, QStringLiteral("TB_CLI_PF_ADICIONAIS"),
                {QStringLiteral("ID_CLIENTE"), QStringLiteral("CASA_PROPR"), QStringLiteral("CASA_FINAN")});
            casa[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
            casa[QStringLiteral("CASA_PROPR")].setString(QStringLiteral("N"));
            casa[QStringLiteral("CASA_FINAN")].setString(QStringLiteral("N"));
            casa.executa();

            const QStringList extras = {QStringLiteral("ADICIONAL1"), QStringLiteral("ADICIONAL2")};
            Insercao adicional(conexao, transacao, QStringLiteral("TB_CLI_ADICIONAL"),
                               QStringList{QStringLiteral("ID_CLIENTE")} + extras);
            adicional[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
            adicional.copia(f, extras);
            adicional.executa();
        }

        const QStringList endereco = {QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),
                                      QStringLiteral("END_NUMERO"), QStringLiteral("END_LOGRAD"),
                                      QStringLiteral("END_BAIRRO"), QStringLiteral("END_COMPLE"),
                                      QStringLiteral("ID_CIDADE"),  QStringLiteral("ID_TIPOEND")};
        Query enderecos(conexao, QStringLiteral("select * from TB_FOR_END_CMPL where ID_FORNECEDOR = :ID"),
                        &transacao);
        enderecos.param(QStringLiteral("ID")).setInteger(idFornecedor);
        for (enderecos.open(); !enderecos.eof(); enderecos.next()) {
            Insercao end(conexao, transacao, QStringLiteral("TB_CLI_END_CMPL"),
                         QStringList{QStringLiteral("ID_CLI_END_CMPL"), QStringLiteral("ID_CLIENTE")} +
                             endereco);
            // Further addresses are not shared between companies: the local generator serves.
            end[QStringLiteral("ID_CLI_END_CMPL")].setInteger(
                GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CLI_END_CMPL")));
            end[QStringLiteral("ID_CLIENTE")].setInteger(idCliente);
            end.copia(enderecos, endereco);
            end.executa();
        }
        return idCliente;
    });
    if (id > 0)
        MostraMensagem(QStringLiteral("Cliente incluído com sucesso."), MessageKind::Information);
    return id;
}

int CopiaClienteParaFornecedor(int idCliente, bool pergunta)
{
    if (idCliente == 0)
        return 0;

    auto cliente = NovaQuery();
    if (!AbreConsulta(*cliente, QStringLiteral("select VCL.* from V_CLIENTES VCL where VCL.ID_CLIENTE = :ID"),
                      false, [idCliente](Query &q) { q.param(QStringLiteral("ID")).setInteger(idCliente); }))
        return 0;
    const bool encontrado = !cliente->eof();
    const QString documento = encontrado ? cliente->field("CPF_CNPJ").asString() : QString();

    const QString fornecedor = cadastroComDocumento(
        QStringLiteral("select first 1 NOME from V_FORNECEDORES where CNPJ = cast(:DOC as varchar(1000))"),
        documento);
    if (!fornecedor.isEmpty() &&
        !confirma(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o fornecedor ") + fornecedor +
                  QStringLiteral("\rDeseja continuar a cópia ?")))
        return 0;
    if (!encontrado)
        return 0;
    if (pergunta && !confirma(QStringLiteral("Cadastrar o cliente ") + cliente->field("NOME").asString() +
                              QStringLiteral("\ncomo um fornecedor ?\r")))
        return 0;

    const Query &c = *cliente;
    const int id = gravaNaTransacao([&](Connection &conexao, Transaction &transacao) {
        const int idFornec = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_FORNEC_ID"));
        if (idFornec < 1)
            return 0;
        const QStringList iguais = {
            QStringLiteral("NOME"),       QStringLiteral("NOME_FANTA"), QStringLiteral("CONTATO"),
            QStringLiteral("INSC_MUNIC"), QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),
            QStringLiteral("END_LOGRAD"), QStringLiteral("END_BAIRRO"), QStringLiteral("END_NUMERO"),
            QStringLiteral("END_COMPLE"), QStringLiteral("DDD_COMER"),  QStringLiteral("FONE_COMER"),
            QStringLiteral("DDD_CELUL"),  QStringLiteral("FONE_CELUL"), QStringLiteral("DDD_FAX"),
            QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_NFE"),
            QStringLiteral("STATUS"),     QStringLiteral("ID_CIDADE"),  QStringLiteral("LIMITE"),
            QStringLiteral("ID_PAIS"),    QStringLiteral("OBSERVACAO")};
        Insercao forn(
            conexao, transacao, QStringLiteral("TB_FORNECEDOR"),
            QStringList{QStringLiteral("ID_FORNEC"), QStringLiteral("CNPJ"), QStringLiteral("INSC_ESTAD")} +
                iguais);
        forn[QStringLiteral("ID_FORNEC")].setInteger(idFornec);
        forn.copia(c, iguais);
        platform::db::bindFieldValue(forn[QStringLiteral("CNPJ")],
                                     c.field(c.field("CPF").asString().trimmed().isEmpty() ? "CNPJ" : "CPF"));
        platform::db::bindFieldValue(
            forn[QStringLiteral("INSC_ESTAD")],
            c.field(temCatorzeDigitos(c.field("CNPJ").asString()) ? "INSC_ESTAD" : "IDENTIDADE"));
        forn.executa();

        const QStringList extras = {QStringLiteral("ADICIONAL1"), QStringLiteral("ADICIONAL2"),
                                    QStringLiteral("ID_ESTRANG")};
        Insercao adicional(conexao, transacao, QStringLiteral("TB_FOR_ADICIONAL"),
                           QStringList{QStringLiteral("ID_FORNEC")} + extras);
        adicional[QStringLiteral("ID_FORNEC")].setInteger(idFornec);
        adicional.copia(c, extras);
        adicional.executa();
        return idFornec;
    });
    if (id > 0 && pergunta)
        MostraMensagem(QStringLiteral("Fornecedor incluído com sucesso."), MessageKind::Information);
    return id;
}

} // namespace tavil::shared
