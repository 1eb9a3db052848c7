/*
  Selectable stored procedures of the accounting database.
*/

/*
  CONCILIA_TC(DATA): the reconciliation of the bank accounts as of DATA
  (the end of a day). For every account that has a bank (BANCO neither
  null nor 000) it returns:

  GRUPO 0  the balance of the cash book on DATA: SALDO = debits minus
           credits of every entry up to DATA, DEBIT and CREDI their sums,
           DTLAN = DATA, REG and CHEQN null.
  GRUPO 1  cash book entries up to DATA with a debit (money in) that the
           bank had not yet credited: not reconciled, or reconciled only
           after DATA.
  GRUPO 2  cash book entries up to DATA with a credit (money out, such as
           cheques issued) that the bank had not yet debited, same rule.
  GRUPO 3  bank statement lines up to DATA with a debit of the bank (money
           out, such as fees) not yet entered in the cash book.
  GRUPO 4  bank statement lines up to DATA with a credit of the bank (money
           in) not yet entered in the cash book.

  For the items (GRUPO 1 to 4) DEBIT and CREDI are those of the entry or
  line and SALDO its signed amount (DEBIT minus CREDI). Entries and lines
  with both amounts zero are not items. An entry counts as reconciled on
  DATA when CONCILIADO is S and DTCONCILIA is null or not after DATA; a
  null CONCILIADO counts as N.
  ORIGEM_LANCAMENTO tells where the row comes from: SALDO, CAIXA (cash
  book, REG its entry number) or EXTRATO (bank statement, REG the line's
  number). Rows come per account in account order, each account's groups
  in the order 0 to 4.
  A transfer between accounts (TRANSFERENCIA) reaches the reconciliation
  through the entries it makes in the cash book of both accounts: the
  transfer itself keeps no reconciliation state.
  The date limits of the per-account lookups are written "DTLAN + 0" so
  that only the account's index serves them: with the statistics of
  indexes created on empty tables, the engine would also walk the date
  index up to DATA for every account, a cost that grows with accounts
  times entries.
*/
SET TERM ^ ;

CREATE PROCEDURE CONCILIA_TC (DATA DATE)
RETURNS (
  CONTA             VARCHAR(12),
  REG               INTEGER,
  GRUPO             INTEGER,
  NOME              VARCHAR(150),
  DTLAN             DATE,
  CHEQN             VARCHAR(20),
  CREDI             NUMERIC(15,2),
  DEBIT             NUMERIC(15,2),
  SALDO             NUMERIC(15,2),
  ORIGEM_LANCAMENTO VARCHAR(20)
)
AS
  DECLARE VARIABLE V_CONTA VARCHAR(12);
BEGIN
  FOR SELECT C.CONTA
        FROM DESCON C
       WHERE COALESCE(C.BANCO, '000') <> '000'
       ORDER BY C.CONTA
        INTO :V_CONTA
  DO
  BEGIN
    /* group 0: balance of the cash book */
    CONTA = V_CONTA;
    REG = NULL;
    GRUPO = 0;
    NOME = 'SALDO CONTABIL';
    DTLAN = DATA;
    CHEQN = NULL;
    ORIGEM_LANCAMENTO = 'SALDO';
    SELECT COALESCE(SUM(O.DEBIT), 0), COALESCE(SUM(O.CREDI), 0)
      FROM ORDCAI O
     WHERE O.CONTA = :V_CONTA
       AND O.DTLAN + 0 <= :DATA
      INTO :DEBIT, :CREDI;
    SALDO = DEBIT - CREDI;
    SUSPEND;

    /* groups 1 and 2: cash book entries not yet in the bank */
    FOR SELECT O.REG,
               CASE WHEN COALESCE(O.DEBIT, 0) <> 0 THEN 1 ELSE 2 END,
               O.NOME, O.DTLAN, O.CHEQN,
               COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0)
          FROM ORDCAI O
         WHERE O.CONTA = :V_CONTA
           AND O.DTLAN + 0 <= :DATA
           AND (COALESCE(O.DEBIT, 0) <> 0 OR COALESCE(O.CREDI, 0) <> 0)
           AND NOT (COALESCE(O.CONCILIADO, 'N') = 'S'
                    AND (O.DTCONCILIA IS NULL OR O.DTCONCILIA <= :DATA))
         ORDER BY 2, O.DTLAN, O.REG
          INTO :REG, :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT
    DO
    BEGIN
      CONTA = V_CONTA;
      SALDO = DEBIT - CREDI;
      ORIGEM_LANCAMENTO = 'CAIXA';
      SUSPEND;
    END

    /* groups 3 and 4: bank statement lines not yet in the cash book */
    FOR SELECT E.ID,
               CASE WHEN COALESCE(E.CREDI, 0) <> 0 THEN 3 ELSE 4 END,
               E.NOME, E.DTLAN, E.DOCUMENTO,
               COALESCE(E.CREDI, 0), COALESCE(E.DEBIT, 0)
          FROM EXTRATO_BANCARIO E
         WHERE E.CONTA = :V_CONTA
           AND E.DTLAN + 0 <= :DATA
           AND (COALESCE(E.DEBIT, 0) <> 0 OR COALESCE(E.CREDI, 0) <> 0)
           AND NOT (COALESCE(E.CONCILIADO, 'N') = 'S'
                    AND (E.DTCONCILIA IS NULL OR E.DTCONCILIA <= :DATA))
         ORDER BY 2, E.DTLAN, E.ID
          INTO :REG, :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT
    DO
    BEGIN
      CONTA = V_CONTA;
      SALDO = DEBIT - CREDI;
      ORIGEM_LANCAMENTO = 'EXTRATO';
      SUSPEND;
    END
  END
END^

SET TERM ; ^

/*
  CALCULA_APAGAR(DATA): what remains to be paid of each commitment as of
  DATA (the end of that day). One row per commitment entry (DESPES row
  that is not an annulment, that is PKEMPA null and VADEM positive) dated
  on or before DATA, with:
    FICHA  the budget line of the commitment
    PKEMP  the commitment entry
    VADEM  its amount, plus its annulments (entries whose PKEMPA names it,
           negative) dated on or before DATA, minus its payment shares
           (RATEIO_PAGAMENTO) dated on or before DATA.
  Fully paid or annulled commitments come back with VADEM zero; callers
  keep the positive ones. Rows come in PKEMP order.
  The per-commitment lookups take their date limit as "+ 0", so that only
  the commitment's index serves them (as in CONCILIA_TC).
*/
SET TERM ^ ;

CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
  FICHA INTEGER,
  PKEMP INTEGER,
  VADEM NUMERIC(15,2)
)
AS
  DECLARE VARIABLE V_ANULADO NUMERIC(15,2);
  DECLARE VARIABLE V_PAGO NUMERIC(15,2);
BEGIN
  FOR SELECT D.FICHA, D.PKEMP, D.VADEM
        FROM DESPES D
       WHERE D.PKEMPA IS NULL
         AND D.VADEM > 0
         AND D.DATAE <= :DATA
       ORDER BY D.PKEMP
        INTO :FICHA, :PKEMP, :VADEM
  DO
  BEGIN
    SELECT COALESCE(SUM(A.VADEM), 0)
      FROM DESPES A
     WHERE A.PKEMPA = :PKEMP
       AND A.VADEM < 0
       AND A.DATAE + 0 <= :DATA
      INTO :V_ANULADO;
    SELECT COALESCE(SUM(R.VALOR), 0)
      FROM RATEIO_PAGAMENTO R
     WHERE R.PKEMP = :PKEMP
       AND R.DTLAN + 0 <= :DATA
      INTO :V_PAGO;
    VADEM = VADEM + V_ANULADO - V_PAGO;
    SUSPEND;
  END
END^

SET TERM ; ^
