/*
 * Saves the answer of one consultation to the TB_SPC tables and loads it back into the same
 * m_retornos holder. GravaDadosConsulta inserts a header row, takes the ID_CONSULTA the database
 * gives it, and hangs the consumer, the lists and the scores on that id, all in one transaction.
 * verificaRegistroNaBase finds a recent id by formatted document, product and environment, and
 * ConsultaRegistroGravadoNaBase rebuilds the holder from an id. The small helpers carry absent
 * members to NULL and back, so a column changed on the writing side needs the same change on the
 * reading side.
 */
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/documents.h"
#include "shared/spc/consulta_spc.h"

namespace tavil::shared::spc {

namespace {

using platform::db::Query;

// An absent member is stored as NULL and read back absent; a present one cut to its column.
Texto txt(const Texto &t, int tamanho)
{
    // Absent and empty are kept apart: only a missing value gives NULL, while a present empty text
    // stays present and is bound as a string.
    if (!t)
        return std::nullopt;
    // Cuts by characters so that a long answer from the bureau does not overflow its column: a CEP
    // text of 12 characters with a limit of 10 keeps the first 10.
    return t->left(tamanho);
}
// Two members joined: present when either is.
Texto junta(const Texto &a, const Texto &b, int tamanho)
{
    // Without this test two absent members would be stored as an empty text instead of NULL.
    if (!a && !b)
        return std::nullopt;
    // The parts are joined with no separator and the limit applies to the whole: with a limit of
    // 100, a first part of 90 characters leaves room for 10 of the second.
    return (a.value_or(QString()) + b.value_or(QString())).left(tamanho);
}
// Binds a date, or an explicit NULL when it is absent, so the parameter is set on either path.
// leData is the reverse.
void data(Query &q, const char *nome, const DataHora &d)
{
    if (d)
        q.param(QLatin1String(nome)).setDate(*d);
    else
        q.param(QLatin1String(nome)).setNull();
}
// Does no cutting of its own: callers pass the value through txt, junta or left first when its
// length is not under their control. A plain QString converts to a present Texto, so it is bound
// as a string even when empty.
void texto(Query &q, const char *nome, const Texto &t)
{
    if (t)
        q.param(QLatin1String(nome)).setString(*t);
    else
        q.param(QLatin1String(nome)).setNull();
}

// The NULL test comes first so that a missing date comes back as absent and not as some converted
// value.
DataHora leData(const Query &q, const char *nome)
{
    const auto f = q.field(QLatin1String(nome));
    return f.isNull() ? DataHora{} : DataHora{f.asDate()};
}
// Mirror of texto: NULL gives an absent member, and any other value, the empty text included, a
// present one.
Texto leTexto(const Query &q, const char *nome)
{
    const auto f = q.field(QLatin1String(nome));
    return f.isNull() ? Texto{} : Texto{f.asString()};
}

// Runs `sql` for each row of the query's children, `preenche` binding the values.
template <class L, class F> void insereTodos(Query &q, int id, const QString &sql, const L &lista, F preenche)
{
    // An empty list runs no statement at all. The first exception leaves the loop and reaches the
    // catch in GravaDadosConsulta, which gives up the whole save.
    for (const auto &item : lista) {
        q.setSql(sql);
        // The parent key is bound here for each row, so `sql` must have an :ID parameter and
        // `preenche` binds just the remaining ones.
        q.param(QStringLiteral("ID")).setInteger(id);
        preenche(q, item);
        q.execute();
    }
}

// Writes one score row of either kind: `tipo` is "S" for the scores and "R" for the risk scoring,
// and the loader relies on that letter to tell them apart. The texts are cut here to their column
// sizes, so callers may pass them whole.
void insereScore(Query &q, int id, const QString &tipo, const Texto &indice, const Texto &probabilidade,
                 const Texto &mensagem, const Texto &horizonte, const Texto &classe)
{
    q.setSql(
        QStringLiteral("insert into TB_SPC_SCORE (ID_CONSULTA, INDICE, PROBABILIDADE, MENSAGEM, HORIZONTE, "
                       "CLASSE_RISCO, TIPO) values (:ID, :INDICE, :PROB, :MSG, :HOR, :CLASSE, :TIPO)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    texto(q, "INDICE", txt(indice, 20));
    texto(q, "PROB", txt(probabilidade, 40));
    texto(q, "MSG", txt(mensagem, 1000));
    texto(q, "HOR", txt(horizonte, 10));
    texto(q, "CLASSE", txt(classe, 50));
    texto(q, "TIPO", tipo);
    q.execute();
}

// Stores a score only when it has a non-empty risk class; without one no row is written and the
// score is absent when the query is loaded again. The probability is cut to 5 characters here,
// tighter than the 40 that insereScore allows: "12,3456" is stored as "12,34".
void insereScore2(Query &q, int id, const Registro<score2> &s)
{
    if (s && !s->classeRisco.value_or(QString()).isEmpty())
        insereScore(q, id, QStringLiteral("S"), txt(s->indice, 20), txt(s->probabilidade, 5),
                    txt(s->mensagemInterpretativaScore, 1000), txt(s->horizonte, 10),
                    txt(s->classeRisco, 50));
}

} // namespace

// Works on the holder of the object it is given. The new id stays local: m_idConsulta is not
// changed by a save.
bool TConsultaSPCBrasil::GravaDadosConsulta(TConsultaSPCBrasil &consultaSPC)
{
    const TRetornosSPC &r = consultaSPC.m_retornos;
    // Nothing is written without a connection or without consumer data, since the header row takes
    // its document from the consumer. This false comes before any statement has run.
    if (!consultaSPC.m_conexao || !r.Consumidor)
        return false;
    // The try covers everything from opening the transaction to the commit, so a failure in any
    // row turns into false and callers see no std::exception from the database work.
    try {
        // Declared before the query that uses it, so on an early exit the query is destroyed first
        // and the transaction after it.
        platform::db::Transaction tr(*consultaSPC.m_conexao);
        Query q(*consultaSPC.m_conexao, &tr);
        // The id comes from the generator inside the insert and returns through the RETURNING
        // clause. DT_CONSULTA and HR_CONSULTA, which the lookup and the loader read, are not in
        // the column list, so their values are left to the database.
        q.setSql(QStringLiteral(
            "insert into TB_SPC (ID_CONSULTA, CPF_CNPJ, ID_CAD_CONSULTA, ID_FUNCIONARIO, PROTOCOLO_NUMERO, "
            "PROTOCOLO_DIGITO, AMBIENTE) values (next value for GEN_TB_SPC_ID, :CPF, :CAD, :FUNC, :PNUM, "
            ":PDIG, "
            ":AMB) returning ID_CONSULTA"));
        // The document is stored in its formatted form. verificaRegistroNaBase formats its
        // argument with the same function before comparing, so the two must change together or
        // stored queries stop being found.
        texto(q, "CPF", FormataCnpjCpf(r.Consumidor->cpfCnpj.value_or(QString())));
        bool ok = false;
        // The product arrives as text but the column takes an integer: "12" is stored as 12, while
        // a text that is no number is stored as NULL. Such a row is never matched by the lookup,
        // as NULL equals nothing in SQL.
        const int produto = r.tipoConsulta.toInt(&ok);
        if (ok)
            q.param(QStringLiteral("CAD")).setInteger(produto);
        else
            q.param(QStringLiteral("CAD")).setNull();
        q.param(QStringLiteral("FUNC")).setInteger(r.codigoUsuario);
        texto(q, "PNUM", r.protocolo_numero.left(30));
        texto(q, "PDIG", r.protocolo_digito.left(5));
        // This text is compared for equality with TextoAmbiente in verificaRegistroNaBase, so it
        // must be the same spelling for the row to be found again.
        texto(q, "AMB", r.ambiente.left(15));
        q.execute();
        // Must be read before the next setSql replaces the statement; all the child rows below
        // depend on this id.
        const int id = q.field(QStringLiteral("ID_CONSULTA")).asInteger();

        const consumidor2 &c = *r.Consumidor;
        // A missing contact or address group is replaced by an empty one, so its members are
        // absent and their columns become NULL without a test for each.
        const consumidorContato2 contato = c.consumidorContato.value_or(consumidorContato2{});
        const consumidorEndereco2 end = c.consumidorEndereco.value_or(consumidorEndereco2{});
        q.setSql(QStringLiteral(
            "insert into TB_SPC_CONSUMIDOR (ID_CONSULTA, NOME, RG, DATA_NASCIMENTO, SITUACAO_DOCUMENTO, "
            "NOME_FANTASIA, DATA_FUNDACAO, PORTE, DDD_FIXO, FONE_FIXO, DDD_CELULAR, FONE_CELULAR, "
            "LOGRADOURO, "
            "BAIRRO, NUMERO, COMPLEMENTO, CIDADE, UF, CEP, SEXO) values (:ID, :NOME, :RG, :NASC, :SIT, "
            ":FANT, "
            ":FUND, :PORTE, :DDDF, :FONEF, :DDDC, :FONEC, :LOGR, :BAIRRO, :NUM, :COMPL, :CID, :UF, :CEP, "
            ":SEXO)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        texto(q, "NOME", txt(c.nome, 150));
        texto(q, "RG", txt(c.rg, 30));
        data(q, "NASC", c.dataNascimento);
        texto(q, "SIT", txt(c.situacaoDocumento, 15));
        texto(q, "FANT", txt(c.nomeFantasia, 150));
        data(q, "FUND", c.dataFundacao);
        texto(q, "PORTE", txt(c.porte, 50));
        texto(q, "DDDF", txt(contato.dddFixo, 5));
        texto(q, "FONEF", txt(contato.numeroFixo, 20));
        texto(q, "DDDC", txt(contato.dddCelular, 5));
        texto(q, "FONEC", txt(contato.numeroCelular, 20));
        texto(q, "LOGR", txt(end.logradouro, 150));
        texto(q, "BAIRRO", txt(end.bairro, 100));
        // The number is kept as text and is the exception to the NULL rule: an absent number is
        // stored as "0" and comes back as a present 0.
        texto(q, "NUM", QString::number(end.numero.value_or(0)));
        texto(q, "COMPL", txt(end.complemento, 100));
        texto(q, "CID", txt(end.cidade, 100));
        texto(q, "UF", txt(end.uf, 5));
        texto(q, "CEP", txt(end.cep, 10));
        texto(q, "SEXO", txt(c.sexo, 15));
        q.execute();

        insereTodos(
            q, id,
            QStringLiteral("insert into TB_SPC_PROTESTOS (ID_CONSULTA, CARTORIO, DATA_PROTESTO, "
                           "ENDERECO_CARTORIO, VALOR, CIDADE_ESTADO, TELEFONE_CARTORIO) values (:ID, :CART, "
                           ":DATA, :END, :VALOR, :CID, :FONE)"),
            r.Protestos, [](Query &q, const protesto2 &p) {
                // When the registry name is absent or empty and there is an inactivity message,
                // the message takes the CARTORIO column. With cartorio "" and the message "Sem
                // dados", "Sem dados" is stored; with a name present the message is not kept.
                texto(q, "CART",
                      txt(p.cartorio.value_or(QString()).isEmpty() && p.mensagemInativo ? p.mensagemInativo
                                                                                        : p.cartorio,
                          100));
                data(q, "DATA", p.data);
                texto(q, "END", txt(p.endereco, 200));
                texto(q, "VALOR", txt(p.valor, 50));
                texto(q, "CID", txt(p.cidadeEstado, 150));
                texto(q, "FONE", txt(p.telefone, 30));
            });
        insereTodos(
            q, id,
            QStringLiteral("insert into TB_SPC_REGISTROS_CHEQUE (ID_CONSULTA, ASSOCIADO, DATA_REGISTRO, "
                           "VALOR, MOTIVO, DATA_EMISSAO, DATA_INCLUSAO, DATA_VENCIMENTO) values (:ID, :ASS, "
                           ":DREG, :VALOR, :MOT, :DEMI, :DINC, :DVENC)"),
            r.RegistrosCheque, [](Query &q, const registroCheque2 &p) {
                // Only the trade name is kept for cheques, and a missing associate gives NULL; the
                // SPC records further down join the trade name with the company name.
                texto(q, "ASS", p.associado ? txt(p.associado->nomeFantasia, 100) : Texto{});
                data(q, "DREG", p.dataRegistro);
                // The decimal is stored by its text rather than as a number, so no conversion or
                // rounding takes place.
                texto(q, "VALOR", p.valorRegistro ? Texto{p.valorRegistro->texto.left(50)} : Texto{});
                texto(q, "MOT", txt(p.motivoRegistro, 200));
                data(q, "DEMI", p.dataEmissao);
                // DATA_INCLUSAO holds the publication date of the cheque record; the loader puts
                // it back in dataPublicacao.
                data(q, "DINC", p.dataPublicacao);
                data(q, "DVENC", p.dataVencimento);
            });
        insereTodos(q, id,
                    QStringLiteral(
                        "insert into TB_SPC_REGISTROS_SPC (ID_CONSULTA, ASSOCIADO, DATA_PUBLICACAO, "
                        "ORIGEM_REGISTRO, MOTIVO_REGISTRO, VALOR, DATA_VENCIMENTO, CONTRATO, "
                        "MODALIDADE_CREDITO) values (:ID, :ASS, :DPUB, :ORIG, :MOT, :VALOR, :DVENC, :CONT, "
                        ":MOD)"),
                    r.Registros, [](Query &q, const registroSPC2 &p) {
                        // An empty associate stands in for a missing one, so junta sees two absent
                        // names and gives NULL.
                        const associado2 a = p.associado.value_or(associado2{});
                        // Both names end up in one column and cannot be split again: the loader
                        // returns the joined text as nomeFantasia and leaves razaoSocial absent.
                        texto(q, "ASS", junta(a.nomeFantasia, a.razaoSocial, 100));
                        data(q, "DPUB", p.dataPublicacao);
                        texto(q, "ORIG", txt(p.origemRegistro, 200));
                        texto(q, "MOT", txt(p.motivoRegistro, 200));
                        texto(q, "VALOR", txt(p.valor, 50));
                        data(q, "DVENC", p.dataVencimento);
                        texto(q, "CONT", txt(p.contrato, 100));
                        texto(q, "MOD", txt(p.modalidadeCredito, 100));
                    });
        insereTodos(
            q, id,
            QStringLiteral("insert into TB_SPC_CCFS (ID_CONSULTA, NOME_CONSUMIDOR, BANCO, AGENCIA, "
                           "ALINEA_DEVOLUCAO, QUANTIDADE_CHEQUES, DATA_ULT_OCORRENCIA, DATA_INCLUSAO) values "
                           "(:ID, :NOME, :BANCO, :AG, :ALINEA, :QTD, :DULT, :DINC)"),
            r.CCFs, [](Query &q, const ccf2 &p) {
                texto(q, "NOME", txt(p.nomeConsumidor, 150));
                texto(q, "BANCO", txt(p.banco, 150));
                texto(q, "AG", txt(p.agencia, 20));
                texto(q, "ALINEA", txt(p.alineaDevolucao, 200));
                // The quantity is an integer, which the text and date helpers do not cover, so its
                // NULL case is written out.
                if (p.quantidadeCheques)
                    q.param(QStringLiteral("QTD")).setInteger(*p.quantidadeCheques);
                else
                    q.param(QStringLiteral("QTD")).setNull();
                data(q, "DULT", p.dataUltimaOcorrencia);
                data(q, "DINC", p.dataInclusao);
            });
        insereTodos(
            q, id,
            QStringLiteral("insert into TB_SPC_ACOES (ID_CONSULTA, VARA_ACAO, CIDADE_ACAO, DATA_OCORRENCIA, "
                           "DATA_INCLUSAO, AUTOR_ACAO, TIPO_ACAO, VALOR_ACAO) values (:ID, :VARA, :CID, "
                           ":DOC, :DINC, :AUTOR, :TIPO, :VALOR)"),
            r.acoes, [](Query &q, const acao2 &p) {
                texto(q, "VARA", txt(p.vara, 150));
                texto(q, "CID", txt(p.cidade, 150));
                data(q, "DOC", p.dataOcorrencia);
                data(q, "DINC", p.dataInclusao);
                texto(q, "AUTOR", txt(p.autor, 150));
                texto(q, "TIPO", txt(p.tipo, 150));
                texto(q, "VALOR", txt(p.valor, 50));
            });
        // Participations in companies and partners share this table and this statement; the TIPO
        // column alone tells them apart on loading.
        const QString sqlParticipacao = QStringLiteral(
            "insert into TB_SPC_PARTICIPACOES (ID_CONSULTA, NOME_PARTICIPANTE, DOCUMENTO_PARTICIPANTE, "
            "CARGO_PARTICIPANTE, DATA_ENTRADA, PERCENTUAL_PARTICIPACAO, TIPO) values (:ID, :NOME, :DOC, "
            ":CARGO, "
            ":DENT, :PERC, :TIPO)");
        // Binds everything but :ID for both kinds. The name and document come as arguments because
        // for a participation they are the company's, while the role, entry date and percentage
        // come from `s`.
        auto participante = [](Query &q, const Texto &nome, const Texto &documento, const socio2 &s,
                               const QString &tipo) {
            texto(q, "NOME", txt(nome, 150));
            texto(q, "DOC", txt(documento, 50));
            texto(q, "CARGO", txt(s.cargo, 100));
            data(q, "DENT", s.dataEntrada);
            texto(q, "PERC", txt(s.participacao, 20));
            texto(q, "TIPO", tipo);
        };
        insereTodos(q, id, sqlParticipacao, r.participacoes, [&](Query &q, const participacaoEmpresa2 &p) {
            // One row is written for each company, with the details of its first partner only: of
            // three partners, the second and third are not stored. The empty socio2 avoids calling
            // front() on an empty list and gives a NULL role, date and percentage.
            participante(q, p.nome, p.documento, p.socios.empty() ? socio2{} : p.socios.front(),
                         QStringLiteral("P"));
        });
        insereTodos(q, id, sqlParticipacao, r.socios, [&](Query &q, const socio2 &s) {
            participante(q, s.nome, s.documento, s, QStringLiteral("S"));
        });

        insereScore2(q, id, r.score);
        // A risk scoring is stored only when its factor has text, because that text becomes
        // INDICE. fatorPrinad may be missing and is then NULL. The horizon and class do not apply
        // to this kind, and the loader tests TIPO before it looks at the horizon.
        if (r.riskScoring && r.riskScoring->fatorRiskscoring &&
            !r.riskScoring->fatorRiskscoring->texto.isEmpty())
            insereScore(q, id, QStringLiteral("R"), r.riskScoring->fatorRiskscoring->texto,
                        r.riskScoring->fatorPrinad ? Texto{r.riskScoring->fatorPrinad->texto} : Texto{},
                        r.riskScoring->mensagemInterpretacao, QString(), QString());
        insereScore2(q, id, r.score3meses);
        insereScore2(q, id, r.score12meses);
        // The query is closed while its transaction is still open, and only then are all the rows
        // committed together.
        q.close();
        tr.commit();
        return true;
    } catch (const std::exception &) {
        return false; // the transaction is rolled back as it goes out of scope
    }
}

// Needs m_conexao to be set, along with the environment and grace days of the current parameters.
// Unlike the save, it lets database errors rise to the caller.
int TConsultaSPCBrasil::verificaRegistroNaBase(const QString &cpfCnpj, const QString &tipoConsulta)
{
    // Cleared first so that an id from an earlier lookup does not survive when nothing is found or
    // the query fails.
    m_idConsulta = 0;
    // The date limit is worked out from the database's current date: with 30 days on the 31st,
    // rows from the 1st onwards count. Ordering by date and then time makes "first 1" the newest.
    Query q(*m_conexao, QStringLiteral("select first 1 ID_CONSULTA from TB_SPC where CPF_CNPJ = :CPF "
                                       "and DT_CONSULTA >= current_date - cast(:DIAS as integer) "
                                       "and ID_CAD_CONSULTA = :CAD and AMBIENTE = :AMB "
                                       "order by DT_CONSULTA desc, HR_CONSULTA desc"));
    texto(q, "CPF", FormataCnpjCpf(cpfCnpj));
    // A negative setting counts as 0, which still accepts queries made on the current day.
    q.param(QStringLiteral("DIAS")).setInteger(qMax(0, m_diasCarenciaConsulta));
    q.param(QStringLiteral("CAD")).setInteger(tipoConsulta.toInt());
    texto(q, "AMB", TextoAmbiente(m_ambiente));
    q.open();
    if (!q.eof())
        m_idConsulta = q.field(0).asInteger();
    return m_idConsulta;
}

// Expects m_conexao to be set and m_cpfCnpj to hold the document that `idconsulta` belongs to. One
// Query object serves all the tables in turn, so each result has to be read to its end before the
// next statement is opened.
void TConsultaSPCBrasil::ConsultaRegistroGravadoNaBase(int idconsulta)
{
    TRetornosSPC &r = m_retornos;
    // Loads a statement, binds the id and opens it, leaving the query on its first row if there is
    // one. Each SQL text passed in must have an :ID parameter.
    auto abre = [&](Query &q, const QString &sql) {
        q.setSql(sql);
        q.param(QStringLiteral("ID")).setInteger(idconsulta);
        q.open();
    };
    Query q(*m_conexao);
    abre(q, QStringLiteral("select DT_CONSULTA, HR_CONSULTA, AMBIENTE from TB_SPC where ID_CONSULTA = :ID"));
    if (!q.eof()) {
        // The date and the time are separate columns and are put together here as the moment of
        // the original consultation.
        r.dataConsulta = QDateTime(q.field(0).asDate(), q.field(1).asTime());
        r.ambiente = q.field(2).asString();
    }
    abre(q, QStringLiteral("select * from TB_SPC_CONSUMIDOR where ID_CONSULTA = :ID"));
    if (!q.eof()) {
        consumidor2 c;
        // The document is not read from the row: it is the one of the current parameters, and it
        // is not compared with the stored one.
        c.cpfCnpj = m_cpfCnpj;
        c.nome = leTexto(q, "NOME");
        c.rg = leTexto(q, "RG");
        c.dataNascimento = leData(q, "DATA_NASCIMENTO");
        c.situacaoDocumento = leTexto(q, "SITUACAO_DOCUMENTO");
        c.nomeFantasia = leTexto(q, "NOME_FANTASIA");
        c.dataFundacao = leData(q, "DATA_FUNDACAO");
        c.porte = leTexto(q, "PORTE");
        consumidorContato2 contato;
        contato.dddFixo = leTexto(q, "DDD_FIXO");
        contato.numeroFixo = leTexto(q, "FONE_FIXO");
        contato.dddCelular = leTexto(q, "DDD_CELULAR");
        contato.numeroCelular = leTexto(q, "FONE_CELULAR");
        // The contact, like the address below, is set even when all its columns are NULL, so after
        // loading the group is present with absent members.
        c.consumidorContato = contato;
        consumidorEndereco2 end;
        end.logradouro = leTexto(q, "LOGRADOURO");
        end.bairro = leTexto(q, "BAIRRO");
        // A text that is no number, and NULL or blank text, gives 0, the same value the save
        // writes for an absent number.
        end.numero = q.field(QStringLiteral("NUMERO")).asString().trimmed().toInt();
        end.complemento = leTexto(q, "COMPLEMENTO");
        end.cidade = leTexto(q, "CIDADE");
        end.uf = leTexto(q, "UF");
        end.cep = leTexto(q, "CEP");
        c.consumidorEndereco = end;
        r.Consumidor = std::move(c);
    }
    // Rows are appended in the loop below, so the list is emptied first; otherwise loading twice
    // would repeat the protests.
    r.Protestos.clear();
    // The statement is opened in the loop's first clause, so the end test already looks at the new
    // result and an empty one skips the body. The rows come in descending date order.
    for (abre(q, QStringLiteral(
                     "select * from TB_SPC_PROTESTOS where ID_CONSULTA = :ID order by DATA_PROTESTO desc"));
         !q.eof(); q.next()) {
        protesto2 p;
        p.cartorio = leTexto(q, "CARTORIO");
        // The column may hold either the registry name or the inactivity message, and nothing
        // stored says which, so both members receive the same text.
        p.mensagemInativo = p.cartorio;
        p.data = leData(q, "DATA_PROTESTO");
        p.endereco = leTexto(q, "ENDERECO_CARTORIO");
        p.valor = leTexto(q, "VALOR");
        p.cidadeEstado = leTexto(q, "CIDADE_ESTADO");
        p.telefone = leTexto(q, "TELEFONE_CARTORIO");
        r.Protestos.push_back(std::move(p));
    }
    r.RegistrosCheque.clear();
    for (abre(q, QStringLiteral("select * from TB_SPC_REGISTROS_CHEQUE where ID_CONSULTA = :ID order by "
                                "DATA_REGISTRO desc"));
         !q.eof(); q.next()) {
        registroCheque2 p;
        associado2 a;
        a.nomeFantasia = leTexto(q, "ASSOCIADO");
        p.associado = a;
        p.dataRegistro = leData(q, "DATA_REGISTRO");
        // The test keeps a NULL amount absent; without it the member would be present with
        // whatever text the conversion of NULL gives.
        if (!q.field(QStringLiteral("VALOR")).isNull())
            p.valorRegistro = XsDecimal{q.field(QStringLiteral("VALOR")).asString()};
        p.motivoRegistro = leTexto(q, "MOTIVO");
        p.dataEmissao = leData(q, "DATA_EMISSAO");
        p.dataPublicacao = leData(q, "DATA_INCLUSAO");
        p.dataVencimento = leData(q, "DATA_VENCIMENTO");
        r.RegistrosCheque.push_back(std::move(p));
    }
    r.Registros.clear();
    for (abre(q, QStringLiteral("select * from TB_SPC_REGISTROS_SPC where ID_CONSULTA = :ID order by "
                                "DATA_PUBLICACAO desc"));
         !q.eof(); q.next()) {
        registroSPC2 p;
        associado2 a;
        // This may be the trade name and company name joined by the save; razaoSocial is not
        // filled.
        a.nomeFantasia = leTexto(q, "ASSOCIADO");
        p.associado = a;
        p.dataPublicacao = leData(q, "DATA_PUBLICACAO");
        p.origemRegistro = leTexto(q, "ORIGEM_REGISTRO");
        p.motivoRegistro = leTexto(q, "MOTIVO_REGISTRO");
        p.valor = leTexto(q, "VALOR");
        p.dataVencimento = leData(q, "DATA_VENCIMENTO");
        p.contrato = leTexto(q, "CONTRATO");
        p.modalidadeCredito = leTexto(q, "MODALIDADE_CREDITO");
        r.Registros.push_back(std::move(p));
    }
    r.CCFs.clear();
    for (abre(q, QStringLiteral(
                     "select * from TB_SPC_CCFS where ID_CONSULTA = :ID order by DATA_ULT_OCORRENCIA desc"));
         !q.eof(); q.next()) {
        ccf2 p;
        p.nomeConsumidor = leTexto(q, "NOME_CONSUMIDOR");
        p.banco = leTexto(q, "BANCO");
        p.agencia = leTexto(q, "AGENCIA");
        p.alineaDevolucao = leTexto(q, "ALINEA_DEVOLUCAO");
        if (!q.field(QStringLiteral("QUANTIDADE_CHEQUES")).isNull())
            p.quantidadeCheques = q.field(QStringLiteral("QUANTIDADE_CHEQUES")).asInteger();
        p.dataUltimaOcorrencia = leData(q, "DATA_ULT_OCORRENCIA");
        p.dataInclusao = leData(q, "DATA_INCLUSAO");
        r.CCFs.push_back(std::move(p));
    }
    r.acoes.clear();
    for (abre(q, QStringLiteral(
                     "select * from TB_SPC_ACOES where ID_CONSULTA = :ID order by DATA_OCORRENCIA desc"));
         !q.eof(); q.next()) {
        acao2 p;
        p.vara = leTexto(q, "VARA_ACAO");
        p.cidade = leTexto(q, "CIDADE_ACAO");
        p.dataOcorrencia = leData(q, "DATA_OCORRENCIA");
        p.dataInclusao = leData(q, "DATA_INCLUSAO");
        p.autor = leTexto(q, "AUTOR_ACAO");
        p.tipo = leTexto(q, "TIPO_ACAO");
        p.valor = leTexto(q, "VALOR_ACAO");
        r.acoes.push_back(std::move(p));
    }
    // Partners (TIPO "S") come back as partners; participations, and the rows of an earlier installation
    // without a kind, as participations.
    r.participacoes.clear();
    for (abre(q, QStringLiteral("select * from TB_SPC_PARTICIPACOES where ID_CONSULTA = :ID order by "
                                "DATA_ENTRADA desc"));
         !q.eof(); q.next()) {
        // The role, entry date and percentage mean the same in both kinds of row, so they are read
        // before the kind is decided.
        socio2 s;
        s.cargo = leTexto(q, "CARGO_PARTICIPANTE");
        s.dataEntrada = leData(q, "DATA_ENTRADA");
        s.participacao = leTexto(q, "PERCENTUAL_PARTICIPACAO");
        if (q.field(QStringLiteral("TIPO")).asString() == QLatin1String("S")) {
            s.nome = leTexto(q, "NOME_PARTICIPANTE");
            s.documento = leTexto(q, "DOCUMENTO_PARTICIPANTE");
            r.socios.push_back(std::move(s));
            continue;
        }
        participacaoEmpresa2 p;
        p.nome = leTexto(q, "NOME_PARTICIPANTE");
        p.documento = leTexto(q, "DOCUMENTO_PARTICIPANTE");
        // The row's role, date and percentage become the company's single partner, whose own name
        // and document stay absent. This mirrors the save, which took them from the first partner.
        p.socios.push_back(std::move(s));
        r.participacoes.push_back(std::move(p));
    }
    for (abre(q, QStringLiteral("select * from TB_SPC_SCORE where ID_CONSULTA = :ID")); !q.eof(); q.next()) {
        if (q.field(QStringLiteral("TIPO")).asString() == QLatin1String("R")) {
            // The first "R" row is used and later ones are passed over, as is the case when the
            // holder already has a risk scoring.
            if (!r.riskScoring) {
                riskScoring2 rs;
                rs.fatorRiskscoring = XsDecimal{q.field(QStringLiteral("INDICE")).asString()};
                if (!q.field(QStringLiteral("PROBABILIDADE")).isNull())
                    rs.fatorPrinad = XsDecimal{q.field(QStringLiteral("PROBABILIDADE")).asString()};
                rs.mensagemInterpretacao = leTexto(q, "MENSAGEM");
                r.riskScoring = std::move(rs);
            }
            continue;
        }
        // Trimmed so that padding does not defeat the comparisons below: " 12 " counts as "12".
        const QString horizonte = q.field(QStringLiteral("HORIZONTE")).asString().trimmed();
        // The horizon text alone picks the member to fill: blank goes to score, "3" to score3meses
        // and "12" to score12meses. Another value, such as "6", gives a null pointer.
        Registro<score2> *destino = horizonte.isEmpty()                ? &r.score
                                    : horizonte == QLatin1String("3")  ? &r.score3meses
                                    : horizonte == QLatin1String("12") ? &r.score12meses
                                                                       : nullptr;
        // Skips a row with an unknown horizon, and one whose member is already filled, so a later
        // row does not replace an earlier one. The null test must come first, as the second part
        // dereferences the pointer.
        if (!destino || *destino)
            continue;
        score2 s;
        s.indice = leTexto(q, "INDICE");
        s.probabilidade = leTexto(q, "PROBABILIDADE");
        s.mensagemInterpretativaScore = leTexto(q, "MENSAGEM");
        s.horizonte = leTexto(q, "HORIZONTE");
        s.classeRisco = leTexto(q, "CLASSE_RISCO");
        *destino = std::move(s);
    }
}

} // namespace tavil::shared::spc
